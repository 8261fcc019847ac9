#pragma once

// TriggerBoxes: whether two boxes overlap, for pairs where one of them is a trigger.
//
// A trigger only needs to know that it overlaps something, never where or how deep, so
// Bullet's box-box contact generation (clipping faces against faces to build a manifold
// of up to four points) is more than it asks. A separating-axis test answers the same
// question at a fraction of the cost; when the boxes overlap the pair's manifold holds one
// point of negative distance, which is all the trigger bookkeeping reads. Boxes are whole
// (Bullet's margin included), as the contact generation sees them. Private to the physics
// layer.

class btBoxShape;
class btCollisionAlgorithm;
struct btCollisionAlgorithmConstructionInfo;
struct btCollisionObjectWrapper;
class btTransform;

namespace Engine {

// Whether two boxes placed in the world overlap (touching is not overlapping).
bool BoxesOverlap(const btBoxShape& a, const btTransform& atA, const btBoxShape& b, const btTransform& atB);

// True when both shapes are boxes and one of the two objects is a trigger.
bool IsTriggerBoxPair(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1);

// The overlap test for such a pair, in memory the dispatcher frees like its own algorithms.
btCollisionAlgorithm* NewTriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* w0,
                                             const btCollisionObjectWrapper* w1);

}  // namespace Engine
