#pragma once
// A small toy town along a winding road, built from the engine's components
// in the current world: about `objectCount` objects besides the ground, the
// road, the camera and the sun. The renderer's benchmark times it and the
// capture tool draws it to judge the look.

namespace Engine::Bench {

/// Builds the town; the camera looks along the road from `cameraT` (0..1 of its length).
void BuildToyTown(int objectCount, float cameraT);

}  // namespace Engine::Bench
