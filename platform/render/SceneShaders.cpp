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
#define STACKWAY_SKY_FUNCTION                                                   \
  "uniform vec3 uSkyTop;\n"                                                     \
  "uniform vec3 uSkyHorizon;\n"                                                 \
  "uniform vec3 uSkyGround;\n"                                                  \
  "uniform vec3 uSunDirection;\n"                                               \
  "uniform vec3 uSunColor;\n"                                                   \
  "vec3 skyColor(vec3 dir, float sunGlow) {\n"                                  \
  "  float up = clamp(dir.y, 0.0, 1.0);\n"                                      \
  "  vec3 c = mix(uSkyHorizon, uSkyTop, pow(up, 0.55));\n"                      \
  "  c = mix(c, uSkyGround, smoothstep(0.0, -0.25, dir.y));\n"                  \
  "  float s = max(dot(dir, -uSunDirection), 0.0);\n"                           \
  "  c += uSunColor * sunGlow * (0.18 * pow(s, 12.0) + 0.5 * pow(s, 900.0));\n" \
  "  return c;\n"                                                               \
  "}\n"

// Light is worked out per vertex (the shapes are low-poly and mostly flat,
// so it looks the same); the shadow lookup, fog and mix are done per pixel.
// On a software renderer the pixels are where the time goes.
const char* const kLitVertex =
    STACKWAY_INSTANCE_INPUTS
    "uniform mat4 uViewProjection;\n"
    "uniform mat4 uLightViewProjection;\n"
    "uniform vec3 uSkyTop;\n"
    "uniform vec3 uSkyHorizon;\n"
    "uniform vec3 uSunDirection;\n"
    "uniform vec3 uSunColor;\n"  // already times the intensity
    "uniform float uAmbient;\n"
    "out vec4 vColor;\n"
    "out vec3 vFill;\n"
    "out vec3 vSun;\n"
    "out vec3 vWorld;\n"
    "out float vBias;\n"
    "out vec4 vLight;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  vColor = aColor * iColor;\n"
    "  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);\n"
    "  float ndl = max(dot(n, -uSunDirection), 0.0);\n"
    // Fill light: the sky from above, warm light bounced off the ground from below.
    "  vec3 fill = mix(vec3(0.66, 0.60, 0.50), mix(uSkyHorizon, uSkyTop, 0.5), n.y * 0.5 + 0.5);\n"
    "  vFill = iLit > 0.5 ? fill * uAmbient : vec3(1.0);\n"
    "  vSun = iLit > 0.5 ? uSunColor * ndl : vec3(0.0);\n"
    "  vBias = 0.6 + 1.5 * (1.0 - ndl);\n"
    "  vWorld = world.xyz;\n"
    "  vLight = uLightViewProjection * world;\n"
    "  gl_Position = uViewProjection * world;\n"
    "}\n";

const char* const kLitFragment =
    "uniform vec3 uSkyHorizon;\n"
    "uniform sampler2DShadow uShadowMap;\n"
    "uniform float uShadowTexel;\n"
    "uniform float uShadowStrength;\n"
    "uniform float uHasShadows;\n"
    "uniform vec3 uEye;\n"
    "uniform vec2 uFog;\n"  // start, end; end <= start switches fog off
    "in vec4 vColor;\n"
    "in vec3 vFill;\n"
    "in vec3 vSun;\n"
    "in vec3 vWorld;\n"
    "in float vBias;\n"
    "in vec4 vLight;\n"
    "out vec4 fragColor;\n"
    "float sunVisibility() {\n"
    "  if (uHasShadows < 0.5) return 1.0;\n"
    "  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;\n"
    "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"
    // One lookup: linear filtering of a depth-compare texture blends the four
    // nearest comparisons, which softens the edge enough for this look and
    // costs a fifth of a wider kernel on a software renderer.
    "  return texture(uShadowMap, vec3(p.xy, p.z - uShadowTexel * vBias));\n"
    "}\n"
    "void main() {\n"
    "  vec3 light = vFill + vSun * mix(1.0, sunVisibility(), uShadowStrength);\n"
    // Fog per pixel: a large face (the ground) spans near and far.
    "  float fog = uFog.y > uFog.x ? smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)) : 0.0;\n"
    "  fragColor = vec4(mix(vColor.rgb * light, uSkyHorizon, fog), vColor.a);\n"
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

// One triangle covering the screen; each pixel looks up its view ray.
const char* const kSkyVertex =
    "out vec2 vNdc;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));\n"
    "  vNdc = p;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment =
    STACKWAY_SKY_FUNCTION
    "uniform mat4 uInverseViewProjection;\n"
    "in vec2 vNdc;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);\n"
    "  vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);\n"
    "  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);\n"
    "  fragColor = vec4(skyColor(dir, 1.0), 1.0);\n"
    "}\n";

}  // namespace Engine::SceneShaders
