// The triggers of kinematic bodies riding on a kinematic body, travelling as one Bullet
// object: forming the groups, taking them apart, following the carrier and judging the
// pairs among the members.

#include "platform/physics/BulletSceneImpl.h"

namespace Engine {
namespace {

// How far a member may stray within its group, in units and in rotation-matrix entries,
// before it is re-placed: its pose in the carrier is worked out from two world poses, so
// it wavers by their rounding as the group travels. Measured from where it was placed.
constexpr btScalar kStray = btScalar(1e-3);

}  // namespace

BulletScene::Impl::Body* BulletScene::Impl::CarrierOf(Body* b) {
  int depth = 0;
  while (b->settings.kinematic && b->parent && b->parent->settings.kinematic && ++depth < 256) b = b->parent;
  return b;
}

btTransform BulletScene::Impl::PlaceInCarrier(const btTransform& carrierInverse, const Collider& m) {
  return carrierInverse * (ToBt(m.body->target) * ToBt(m.pose));
}

void BulletScene::Impl::DissolveGroups() {
  groupsDirty = true;
  touchSourcesChanged = true;
  for (auto& g : groups) {
    ForgetBoxPairs(g->handle);
    world.removeCollisionObject(g->object.get());
    for (Collider* m : g->members) {
      m->group = nullptr;
      m->child = -1;
      PlaceFollower(*m->body, *m);
      world.addCollisionObject(m->object.get());
    }
  }
  groups.clear();
}

void BulletScene::Impl::FormGroups() {
  groupsDirty = false;
  touchSourcesChanged = true;
  std::unordered_map<Body*, std::vector<Body*>> riders;
  for (auto& b : bodies) {
    if (!b->settings.kinematic || b->triggers.empty()) continue;
    riders[CarrierOf(b.get())].push_back(b.get());
  }
  for (auto& [carrier, group] : riders) {
    std::vector<Collider*> members;
    for (Body* b : group)
      for (Collider* t : b->triggers) members.push_back(t);
    // A group of one body's triggers gains nothing over their own objects.
    if (group.size() < 2 || members.size() < 2) continue;
    std::sort(members.begin(), members.end(), [](const Collider* a, const Collider* b) { return a->handle < b->handle; });
    auto g = std::make_unique<Group>();
    g->handle = ++nextHandle;
    g->carrier = carrier;
    g->members = std::move(members);
    g->shape = std::make_unique<btCompoundShape>(true, static_cast<int>(g->members.size()));
    const btTransform at = ToBt(carrier->target);
    const btTransform inverse = at.inverse();
    for (std::size_t i = 0; i < g->members.size(); ++i) {
      Collider* m = g->members[i];
      const btTransform placed = PlaceInCarrier(inverse, *m);
      g->shape->addChildShape(placed, m->shape.get());
      g->placed.push_back(placed);
      g->boxOnly = g->boxOnly && m->box();
      m->group = g.get();
      m->child = static_cast<int>(i);
      world.removeCollisionObject(m->object.get());
    }
    g->object = std::make_unique<btCollisionObject>();
    g->object->setCollisionShape(g->shape.get());
    g->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    g->object->forceActivationState(DISABLE_DEACTIVATION);
    g->object->setUserIndex(kGroupObject);
    g->object->setUserPointer(g.get());
    g->object->setWorldTransform(at);
    world.addCollisionObject(g->object.get());
    std::vector<std::size_t> everyone(g->members.size());
    std::iota(everyone.begin(), everyone.end(), std::size_t{0});
    FindInside(*g, everyone);
    groups.push_back(std::move(g));
  }
}

void BulletScene::Impl::Follow(Group& g) {
  const btTransform at = ToBt(g.carrier->target);
  g.object->setWorldTransform(at);
  const btTransform inverse = at.inverse();
  movedMembers.clear();
  for (std::size_t i = 0; i < g.members.size(); ++i) {
    if (StillInGroup(*g.members[i], *g.carrier)) continue;
    const btTransform placed = PlaceInCarrier(inverse, *g.members[i]);
    if (NearTransforms(placed, g.placed[i], kStray)) continue;
    g.shape->updateChildTransform(static_cast<int>(i), placed, /*shouldRecalculateLocalAabb=*/false);
    g.placed[i] = placed;
    movedMembers.push_back(i);
  }
  if (movedMembers.empty()) return;
  g.shape->recalculateLocalAabb();
  // Pairs with the group are judged again even where the group as a whole stands still.
  g.object->setUserIndex2(g.object->getUserIndex2() + 1);
  FindInside(g, movedMembers);
}

bool BulletScene::Impl::StillInGroup(const Collider& m, const Body& carrier) const {
  if (m.posedAt == steps) return false;
  int depth = 0;
  for (const Body* b = m.body; b && b != &carrier && ++depth < 256; b = b->parent) {
    if (b->movedOnParentAt == steps) return false;
  }
  return true;
}

void BulletScene::Impl::FindInside(Group& g, const std::vector<std::size_t>& moved) {
  touchSourcesChanged = true;
  const std::size_t n = g.members.size();
  std::vector<char>& again = insideScratch.again;
  again.assign(n, 0);
  std::vector<ColliderKey>& movedKeys = insideScratch.movedKeys;
  movedKeys.clear();
  for (std::size_t i : moved) {
    again[i] = 1;
    movedKeys.push_back(g.members[i]->key);
  }
  std::sort(movedKeys.begin(), movedKeys.end());
  auto hasMoved = [&](ColliderKey key) { return std::binary_search(movedKeys.begin(), movedKeys.end(), key); };
  std::erase_if(g.inside, [&](const Touch& t) { return hasMoved(t.a) || hasMoved(t.b); });
  // Only the moved members' bounds change: the others' places are as they were.
  std::vector<btVector3>& lo = g.lo;
  std::vector<btVector3>& hi = g.hi;
  lo.resize(n);
  hi.resize(n);
  for (std::size_t i : moved) g.members[i]->shape->getAabb(g.placed[i], lo[i], hi[i]);
  std::vector<Touch>& found = insideScratch.found;
  found.clear();
  for (std::size_t i : moved) {
    for (std::size_t j = 0; j < n; ++j) {
      // A pair of two members that both moved is judged once, from the lower one.
      if (j == i || (again[j] && j < i)) continue;
      if (!TestAabbAgainstAabb2(lo[i], hi[i], lo[j], hi[j])) continue;
      const Collider& a = *g.members[i];
      const Collider& b = *g.members[j];
      PairKind kind;
      if (!Qualifies(a.trigger, a.kind(), a.body, b.trigger, b.kind(), b.body, kind)) continue;
      if (!Overlaps(a, g.placed[i], b, g.placed[j])) continue;
      found.push_back(Touch{std::min(a.key, b.key), std::max(a.key, b.key), kind});
    }
  }
  // The touches kept are still sorted: the few found are sorted and merged in.
  std::sort(found.begin(), found.end());
  const auto kept = static_cast<std::ptrdiff_t>(g.inside.size());
  g.inside.insert(g.inside.end(), found.begin(), found.end());
  std::inplace_merge(g.inside.begin(), g.inside.begin() + kept, g.inside.end());
}

bool BulletScene::Impl::Overlaps(const Collider& a, const btTransform& atA, const Collider& b,
                                 const btTransform& atB) {
  if (a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE && b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
    return BoxesOverlap(static_cast<const btBoxShape&>(*a.shape), atA, static_cast<const btBoxShape&>(*b.shape), atB);
  struct Inside : btCollisionWorld::ContactResultCallback {
    bool inside = false;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      inside |= p.getDistance() < 0;
      return 0;
    }
  } result;
  a.object->setWorldTransform(atA);
  b.object->setWorldTransform(atB);
  world.contactPairTest(a.object.get(), b.object.get(), result);
  return result.inside;
}

}  // namespace Engine
