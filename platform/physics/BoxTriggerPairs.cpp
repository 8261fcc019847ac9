// The trigger pairs of objects made of boxes alone, judged without Bullet's pipeline.
//
// A level's colliders are boxes, and while nothing is simulated every pair that can notify
// is a trigger pair of boxes: the vehicle's group of triggers against the road's boxes, the
// cars against the riders. Bullet would keep a broadphase volume per object up to date, walk
// every object several times a tick and give each pair a compound algorithm with a manifold
// per child pair, only for the overlap test at the end. Here the moving objects' bounds are
// swept along x against one another and searched for static boxes in Bullet's broadphase
// trees (which hold every static collider for Bullet's own pairs and rays), and each
// candidate pair is judged by the separating-axis test on the boxes Bullet would have
// compared, placed as Bullet places a compound's children. A pair whose objects have not
// moved relative to each other keeps what it was last judged, as a steady pair does in
// Bullet's pipeline. Bullet's filter leaves these pairs to this file.

#include "platform/physics/BulletSceneImpl.h"

namespace Engine {
namespace {

// Room around a moving object's bounds, so that a box on the very edge of them is still a
// candidate whatever the rounding.
constexpr btScalar kSlack = btScalar(1e-3);
// How far around a moving object the static boxes are gathered: a vehicle at speed crosses
// it in a dozen ticks or so.
constexpr btScalar kReach = btScalar(1.5);

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (b < a) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

bool BoundsOverlap(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
  return lo0.x() <= hi1.x() && lo1.x() <= hi0.x() && lo0.y() <= hi1.y() && lo1.y() <= hi0.y() &&
         lo0.z() <= hi1.z() && lo1.z() <= hi0.z();
}

const btBoxShape& BoxShape(const btCollisionShape& s) { return static_cast<const btBoxShape&>(s); }

}  // namespace

std::uint32_t BulletScene::Impl::HandleOf(const btCollisionObject* o) {
  switch (o->getUserIndex()) {
    case kColliderObject: return static_cast<const Collider*>(o->getUserPointer())->handle;
    case kBodyObject: return static_cast<const Body*>(o->getUserPointer())->handle;
    case kGroupObject: return static_cast<const Group*>(o->getUserPointer())->handle;
    default: return 0;
  }
}

btDbvtVolume BulletScene::Impl::BoundsOf(const btCollisionObject& o) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 slack(kSlack, kSlack, kSlack);
  return btDbvtVolume::FromMM(lo - slack, hi + slack);
}

template <class Gone>
void BulletScene::Impl::EraseBoxPairs(Gone gone) {
  std::erase_if(boxPairs, [&](const auto& entry) {
    // A pair that goes while touching changes the sorted list of touches.
    const bool erase = gone(entry.first, entry.second);
    boxTouchesDirty |= erase && !entry.second.touches.empty();
    return erase;
  });
}

void BulletScene::Impl::ForgetBoxPairs(std::uint32_t handle) {
  EraseBoxPairs([handle](std::uint64_t key, const BoxPair&) {
    return static_cast<std::uint32_t>(key >> 32) == handle || static_cast<std::uint32_t>(key) == handle;
  });
}

const std::vector<BulletScene::Impl::Touch>& BulletScene::Impl::SortedBoxTouches() {
  if (!boxTouchesDirty) return boxTouches;
  boxTouches.clear();
  for (const auto& [key, pair] : boxPairs) boxTouches.insert(boxTouches.end(), pair.touches.begin(), pair.touches.end());
  std::sort(boxTouches.begin(), boxTouches.end());
  boxTouchesDirty = false;
  return boxTouches;
}

void BulletScene::Impl::FindBoxTriggers() {
  ++boxTick;
  movingUnits.clear();
  auto add = [&](btCollisionObject* o, NearStatics& near) {
    const btDbvtVolume bounds = BoundsOf(*o);
    movingUnits.push_back({o, &near, bounds.Mins(), bounds.Maxs(), SideOf(o)});
  };
  for (auto& b : bodies) {
    if (!b->solids.empty() && b->boxOnly) add(b->rigid.get(), b->near);
    for (Collider* t : b->triggers) {
      if (!t->group && t->box()) add(t->object.get(), t->Near());
    }
  }
  for (Collider* c : movables) {
    if (c->box()) add(c->object.get(), c->Near());
  }
  for (auto& g : groups) {
    if (g->boxOnly) add(g->object.get(), g->near);
  }

  // Moving against moving: sorted by their lowest x, each meets those starting within it.
  std::sort(movingUnits.begin(), movingUnits.end(),
            [](const Unit& a, const Unit& b) { return a.lo.x() < b.lo.x(); });
  for (std::size_t i = 0; i < movingUnits.size(); ++i) {
    const Unit& a = movingUnits[i];
    for (std::size_t j = i + 1; j < movingUnits.size() && movingUnits[j].lo.x() <= a.hi.x(); ++j) {
      const Unit& b = movingUnits[j];
      if (BoundsOverlap(a.lo, a.hi, b.lo, b.hi) && MayPair(a.side, b.side)) ConsiderBoxPair(a.object, b.object);
    }
  }

  // Moving against the static boxes near each. The broadphase's volumes carry Bullet's
  // contact margin: each box found is kept by its own bounds, as tight as the moving ones'.
  struct Search : btDbvt::ICollide {
    std::vector<NearStatics::Box>* found = nullptr;
    btDbvtVolume room;
    void Process(const btDbvtNode* leaf) override {
      const auto* o = static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
      if (o->getUserIndex() != kColliderObject) return;
      auto* box = static_cast<Collider*>(o->getUserPointer());
      if (box->kind() != Kind::Static || !box->box()) return;
      const btDbvtVolume bounds = BoundsOf(*o);
      if (Intersect(bounds, room)) found->push_back({box, bounds.Mins(), bounds.Maxs(), SideOf(o)});
    }
  } search;
  const btVector3 reach(kReach, kReach, kReach);
  for (const Unit& u : movingUnits) {
    NearStatics& near = *u.near;
    const bool inside = near.lo.x() <= u.lo.x() && near.lo.y() <= u.lo.y() && near.lo.z() <= u.lo.z() &&
                        u.hi.x() <= near.hi.x() && u.hi.y() <= near.hi.y() && u.hi.z() <= near.hi.z();
    if (near.version != staticsVersion || !inside) {
      near.lo = u.lo - reach;
      near.hi = u.hi + reach;
      near.version = staticsVersion;
      near.boxes.clear();
      search.found = &near.boxes;
      search.room = btDbvtVolume::FromMM(near.lo, near.hi);
      for (btDbvt& tree : broadphase.m_sets) tree.collideTV(tree.m_root, search.room, search);
    }
    for (const NearStatics::Box& box : near.boxes) {
      if (MayPair(u.side, box.side) && BoundsOverlap(u.lo, u.hi, box.lo, box.hi))
        ConsiderBoxPair(u.object, box.collider->object.get());
    }
  }

  EraseBoxPairs([this](std::uint64_t, const BoxPair& pair) { return pair.seen != boxTick; });
}

void BulletScene::Impl::ConsiderBoxPair(btCollisionObject* a, btCollisionObject* b) {
  const std::uint32_t ha = HandleOf(a), hb = HandleOf(b);
  if (hb < ha) std::swap(a, b);
  BoxPair& pair = boxPairs[PairKey(ha, hb)];
  pair.seen = boxTick;
  // Two objects at rest (a body asleep on the ground and a static box) are not looked at.
  if (!a->isActive() && !b->isActive()) return;
  const btTransform relative = a->getWorldTransform().inverseTimes(b->getWorldTransform());
  const int layout0 = a->getUserIndex2(), layout1 = b->getUserIndex2();
  if (pair.judged && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && layout0 == pair.layout0 &&
      layout1 == pair.layout1 && NearTransforms(relative, pair.relative, kSteadyTolerance))
    return;
  judged.clear();
  JudgeBoxes(a, b, judged);
  const auto same = [](const Touch& x, const Touch& y) { return x.SamePair(y); };
  if (!std::equal(judged.begin(), judged.end(), pair.touches.begin(), pair.touches.end(), same)) {
    pair.touches.swap(judged);
    boxTouchesDirty = true;
  }
  pair.relative = relative;
  pair.layout0 = layout0;
  pair.layout1 = layout1;
  pair.judged = true;
}

void BulletScene::Impl::JudgeBoxes(const btCollisionObject* a, const btCollisionObject* b,
                                   std::vector<Touch>& out) {
  if (b->getUserIndex() == kGroupObject) std::swap(a, b);
  if (a->getUserIndex() == kGroupObject && b->getUserIndex() != kGroupObject) {
    JudgeAgainstGroup(*static_cast<const Group*>(a->getUserPointer()), b, out);
    return;
  }
  // Each object's boxes where Bullet places them: a compound's children at the object's
  // pose times their own.
  auto parts = [](const btCollisionObject* o, std::vector<BoxPart>& into) {
    into.clear();
    if (o->getUserIndex() == kColliderObject) {
      into.push_back({static_cast<const Collider*>(o->getUserPointer()), o->getWorldTransform()});
      return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*o->getCollisionShape());
    const std::vector<Collider*>& children = o->getUserIndex() == kBodyObject
                                                 ? static_cast<const Body*>(o->getUserPointer())->solids
                                                 : static_cast<const Group*>(o->getUserPointer())->members;
    for (std::size_t i = 0; i < children.size(); ++i)
      into.push_back({children[i], o->getWorldTransform() * compound.getChildTransform(static_cast<int>(i))});
  };
  parts(a, partsA);
  parts(b, partsB);
  for (const BoxPart& x : partsA) {
    for (const BoxPart& y : partsB) {
      PairKind kind;
      const Collider& cx = *x.collider;
      const Collider& cy = *y.collider;
      if (!Qualifies(cx.trigger, cx.kind(), cx.body, cy.trigger, cy.kind(), cy.body, kind)) continue;
      if (!BoxesOverlap(BoxShape(*cx.shape), x.at, BoxShape(*cy.shape), y.at)) continue;
      out.push_back(Touch{std::min(cx.key, cy.key), std::max(cx.key, cy.key), kind});
    }
  }
}

// A group holds dozens of members: the other object's boxes are brought into the carrier's
// frame to find the members they may touch by the bounds the group keeps, and only those
// are placed in the world and tested.
void BulletScene::Impl::JudgeAgainstGroup(const Group& g, const btCollisionObject* other,
                                          std::vector<Touch>& out) const {
  const btTransform& at = g.object->getWorldTransform();
  const btTransform inverse = at.inverse();
  auto judge = [&](const Collider& c, const btTransform& where) {
    btVector3 lo, hi;
    c.shape->getAabb(inverse * where, lo, hi);
    const btVector3 slack(kSlack, kSlack, kSlack);
    lo -= slack;
    hi += slack;
    for (std::size_t i = 0; i < g.members.size(); ++i) {
      if (!BoundsOverlap(lo, hi, g.lo[i], g.hi[i])) continue;
      const Collider& m = *g.members[i];
      PairKind kind;
      if (!Qualifies(m.trigger, m.kind(), m.body, c.trigger, c.kind(), c.body, kind)) continue;
      if (!BoxesOverlap(BoxShape(*m.shape), at * g.placed[i], BoxShape(*c.shape), where)) continue;
      out.push_back(Touch{std::min(m.key, c.key), std::max(m.key, c.key), kind});
    }
  };
  if (other->getUserIndex() == kColliderObject) {
    judge(*static_cast<const Collider*>(other->getUserPointer()), other->getWorldTransform());
    return;
  }
  const auto& body = *static_cast<const Body*>(other->getUserPointer());
  for (std::size_t i = 0; i < body.solids.size(); ++i)
    judge(*body.solids[i], other->getWorldTransform() * body.compound->getChildTransform(static_cast<int>(i)));
}

}  // namespace Engine
