#include "platform/render/SceneShaders.h"

namespace Engine::SceneShaders {

// Per-instance attributes: model matrix (3-6), normal matrix (7-9), colour (10), lit (11).
#define STACKWAY_INSTANCE_INPUTS                        \
  "layout(location = 0) in vec3 aPosition;\n"           \
  "layout(location = 1) in vec3 aNormal;\n"             \
  "layout(location = 2) in vec4 aColor;\n"              \
  "layout(location = 3) in vec4 iModel0;\n"             \
  "layout(location = 4) in vec4 iModel1;\n"             \
  "layout(location = 5) in vec4 iModel2;\n"             \
  "layout(location = 6) in vec4 iModel3;\n"             \
  "layout(location = 7) in vec3 iNormal0;\n"            \
  "layout(location = 8) in vec3 iNormal1;\n"            \
  "layout(location = 9) in vec3 iNormal2;\n"            \
  "layout(location = 10) in vec4 iColor;\n"             \
  "layout(location = 11) in float iLit;\n"

// The sky colour along a view direction. The fog fades into its horizon
// colour, so far objects melt into the horizon instead of into a flat grey.
// The sun's glow is s^12 and s^900 by repeated squaring: a software renderer
// spends far less on a dozen multiplications than on two general powers.
// For the same reason the gradient's up^0.55 is a cubic in sqrt(up), within
// 0.0035 of the power over the whole sky (under one step of an 8-bit colour).
#define STACKWAY_SKY_FUNCTION                                                   \
  "uniform vec3 uSkyTop;\n"                                                     \
  "uniform vec3 uSkyHorizon;\n"                                                 \
  "uniform vec3 uSkyGround;\n"                                                  \
  "uniform vec3 uSunDirection;\n"                                               \
  "uniform vec3 uSunColor;\n"                                                   \
  "vec3 skyColor(vec3 dir, float sunGlow) {\n"                                  \
  "  float t = sqrt(clamp(dir.y, 0.0, 1.0));\n"                                 \
  "  float rise = t * (0.7914 + t * (0.3517 - 0.1458 * t));\n"                  \
  "  vec3 c = mix(uSkyHorizon, uSkyTop, rise);\n"                               \
  "  c = mix(c, uSkyGround, smoothstep(0.0, -0.25, dir.y));\n"                  \
  "  float s = max(dot(dir, -uSunDirection), 0.0);\n"                           \
  "  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;\n"          \
  "  float s32 = s16 * s16, s64 = s32 * s32, s128 = s64 * s64;\n"              \
  "  float s256 = s128 * s128, s512 = s256 * s256;\n"                          \
  "  float s12 = s8 * s4, s900 = s512 * s256 * s128 * s4;\n"                  \
  "  c += uSunColor * sunGlow * (0.18 * s12 + 0.5 * s900);\n"                   \
  "  return c;\n"                                                               \
  "}\n"

// Light is worked out per vertex (the shapes are low-poly and mostly flat,
// so it looks the same), down to the two colours a pixel mixes between: its
// colour in shade and the sunlight it gets where nothing casts a shadow. The
// shadow coordinate is per vertex too (the light's projection is orthographic,
// so it is exact), leaving the pixel one shadow lookup, the fog and a mix. On
// a software renderer the pixels are where the time goes.
const char* const kLitVertex =
    STACKWAY_INSTANCE_INPUTS
    "uniform mat4 uViewProjection;\n"
    "uniform mat4 uLightViewProjection;\n"
    "uniform vec3 uSkyTop;\n"
    "uniform vec3 uSkyHorizon;\n"
    "uniform vec3 uSunDirection;\n"
    "uniform vec3 uSunColor;\n"  // already times the intensity
    "uniform float uAmbient;\n"
    "uniform float uShadowBias;\n"  // one step of the depth bias, in the map's depth
    "uniform float uShadowStrength;\n"  // 0 when no shadow map is drawn
    "uniform vec3 uEye;\n"
    "out vec4 vShade;\n"   // rgb: the colour in shade; a: the alpha
    "out vec3 vSunlit;\n"  // what the sun adds where it is not shadowed
    "out vec3 vFromEye;\n"
    "out vec3 vShadowCoord;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  vec4 color = aColor * iColor;\n"
    "  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);\n"
    "  float ndl = max(dot(n, -uSunDirection), 0.0);\n"
    // Fill light: the sky from above, warm light bounced off the ground from below.
    "  vec3 fill = mix(vec3(0.66, 0.60, 0.50), mix(uSkyHorizon, uSkyTop, 0.5), n.y * 0.5 + 0.5);\n"
    "  vec3 sun = iLit > 0.5 ? uSunColor * ndl * color.rgb : vec3(0.0);\n"
    "  vec3 lit = iLit > 0.5 ? fill * uAmbient * color.rgb : color.rgb;\n"
    "  vShade = vec4(lit + sun * (1.0 - uShadowStrength), color.a);\n"
    "  vSunlit = sun * uShadowStrength;\n"
    "  vFromEye = world.xyz - uEye;\n"
    "  vec3 p = (uLightViewProjection * world).xyz * 0.5 + 0.5;\n"
    "  vShadowCoord = vec3(p.xy, p.z - uShadowBias * (0.6 + 1.5 * (1.0 - ndl)));\n"
    "  gl_Position = uViewProjection * world;\n"
    "}\n";

// Built twice: with the fog, and without it (STACKWAY_FOG 0) for what is
// drawn nearer than the fog's start, where the fog would leave it as it is.
const char* const kLitFragment =
    "uniform sampler2DShadow uShadowMap;\n"
    "#if STACKWAY_FOG\n"
    "uniform vec3 uSkyHorizon;\n"
    "uniform vec2 uFog;\n"  // the fog ramp over the eye distance: scale, offset (see FogRamp)
    "in vec3 vFromEye;\n"
    "#endif\n"
    "in vec4 vShade;\n"
    "in vec3 vSunlit;\n"
    "in vec3 vShadowCoord;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    // One lookup: linear filtering of a depth-compare texture blends the four
    // nearest comparisons, which softens the edge enough for this look. The
    // map's border texels are never drawn into, so a lookup beyond its sides
    // (clamped to the edge) finds nothing casting; beyond its far end the
    // test below says the same.
    "  float sun = vShadowCoord.z >= 1.0 ? 1.0 : texture(uShadowMap, vShadowCoord);\n"
    "  vec3 color = vShade.rgb + vSunlit * sun;\n"
    "#if STACKWAY_FOG\n"
    // Fog per pixel: a large face (the ground) spans near and far. The
    // smoothstep written out over a ramp worked out once a frame, so the
    // pixel spends no division on it.
    "  float t = clamp(length(vFromEye) * uFog.x + uFog.y, 0.0, 1.0);\n"
    "  float fog = t * t * (3.0 - 2.0 * t);\n"
    "  color = mix(color, uSkyHorizon, fog);\n"
    "#endif\n"
    "  fragColor = vec4(color, vShade.a);\n"
    "}\n";

const char* const kDepthVertex =
    STACKWAY_INSTANCE_INPUTS
    "uniform mat4 uViewProjection;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);\n"
    "}\n";

const char* const kDepthFragment =
    "void main() {}\n";

// One triangle covering the screen, on the far plane. The view ray through a
// point of the screen is a linear function of its position, so the corners'
// rays, interpolated, give each pixel its own; the pixel only normalises it.
const char* const kSkyVertex =
    "uniform mat4 uInverseViewProjection;\n"
    "out vec3 vRay;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));\n"
    "  vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);\n"
    "  vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);\n"
    "  vRay = b.xyz / b.w - a.xyz / a.w;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment =
    STACKWAY_SKY_FUNCTION
    "in vec3 vRay;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = vec4(skyColor(normalize(vRay), 1.0), 1.0);\n"
    "}\n";

}  // namespace Engine::SceneShaders
