#pragma once
// Generators for the built-in shapes. Boxes, wedges and planes have flat
// faces; round shapes are smooth with a modest segment count, which keeps the
// low-poly look and the vertex load of a few hundred objects small.

#include "platform/render/MeshData.h"
#include "platform/render/PrimitiveKind.h"

namespace Engine {

/// Builds the mesh of a built-in shape at the sizes PrimitiveKind gives.
MeshData BuildPrimitive(PrimitiveKind kind);

}  // namespace Engine
