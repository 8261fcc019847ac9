/*
 * Checks the event queue: announcing stores an event with optional data, and each world step takes
 * the oldest one and calls the handlers subscribed at that moment. EventManager is reached through
 * static calls, so the fixture keeps a world alive around them and steps it to cause deliveries.
 * Handlers are matched by the equality of EventAction, which a separate test pins down. The
 * remaining tests cover what happens to a delivery when handlers come, go, throw or are destroyed.
 */
#include "framework/core/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

using Kestrane::EventAction;
using Kestrane::EventManager;
using Kestrane::EventType;

// A listener that records what it hears, frame by frame.
struct Listener {
  std::vector<std::pair<int, int>> heard;  // (frame, payload)
  int frame = 0;
  void OnEvent(const EventAction::Data& data) {
    // An event without data is recorded as -1. Any data must hold exactly an int, because any_cast
    // throws for another type.
    heard.emplace_back(frame, data.has_value() ? std::any_cast<int>(data) : -1);
  }
  // Builds a new action at each call. Unsubscribing with one still works because actions compare
  // by target and method, not by instance.
  EventAction action() { return EventAction::Of(this, &Listener::OnEvent); }
};

class EventManagerTest : public testing::Test {
 protected:
  // The counter moves after the world has stepped, so a handler records the zero-based number of
  // the step that called it: the first step gives frame 0.
  void Step() {
    world.Step();
    ++listener.frame;
  }
  Engine::World world;
  Listener listener;
};

TEST_F(EventManagerTest, ABurstIsDeliveredOnePerFrameOldestFirst) {
  EventManager::Subscribe(EventType::CoinAmountChanged, listener.action());
  EventManager::Annouce(EventType::CoinAmountChanged, 1);
  EventManager::Annouce(EventType::CoinAmountChanged, 2);
  EventManager::Annouce(EventType::CoinAmountChanged, 3);
  EXPECT_TRUE(listener.heard.empty());  // announcing calls nobody
  // There is one step more than there are announcements, which would show up a repeated delivery
  // as a fourth entry.
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(listener.heard, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(EventManagerTest, SubscribingTwiceCountsOnceAndOneUnsubscribeRemovesIt) {
  EventManager::Subscribe(EventType::VipChanged, listener.action());
  EventManager::Subscribe(EventType::VipChanged, listener.action());
  EventManager::Annouce(EventType::VipChanged, 7);
  Step();
  EXPECT_EQ(listener.heard.size(), 1u);

  EventManager::Unsubscribe(EventType::VipChanged, listener.action());
  EventManager::Unsubscribe(EventType::ThemeChanged, listener.action());  // no handlers: nothing
  EventManager::Annouce(EventType::VipChanged, 8);
  Step();
  // Had the second subscription been stored as well, one Unsubscribe would have left a handler
  // behind and the 8 would be heard here.
  EXPECT_EQ(listener.heard.size(), 1u);
}

// Equal exactly when target and function are both the same.
TEST(EventAction, IdentityIsTargetAndFunction) {
  struct Two {
    void First(const EventAction::Data&) {}
    void Second(const EventAction::Data&) {}
  };
  // The method has the same name and signature as the one in Two, so only the class and target
  // tell them apart.
  struct Other {
    void First(const EventAction::Data&) {}
  };
  Two a, b;
  Other other;
  static int calls = 0;
  // The two functions do different things on purpose: identical bodies could be merged by a linker
  // into one address, and then f and g would compare equal.
  auto* f = +[](const EventAction::Data&) { ++calls; };
  auto* g = +[](const EventAction::Data&) { --calls; };
  const EventAction base = EventAction::Of(&a, &Two::First);
  struct Case { const char* what; EventAction action; bool equal; };
  const Case cases[] = {
      {"same target and method", EventAction::Of(&a, &Two::First), true},
      {"another method of the target", EventAction::Of(&a, &Two::Second), false},
      {"the same method on another target", EventAction::Of(&b, &Two::First), false},
      {"another class's method", EventAction::Of(&other, &Other::First), false},
      {"a free function", EventAction::Of(f), false},
  };
  for (const Case& c : cases) EXPECT_EQ(base == c.action, c.equal) << c.what;
  EXPECT_TRUE(EventAction::Of(f) == EventAction::Of(f));
  EXPECT_FALSE(EventAction::Of(f) == EventAction::Of(g));
}

TEST_F(EventManagerTest, HandlersAreTheOnesSubscribedAtDelivery) {
  // Dropped at its turn with nobody listening, and not kept for a later subscriber.
  EventManager::Annouce(EventType::ConfigsLoaded, 1);
  Step();
  EventManager::Subscribe(EventType::ConfigsLoaded, listener.action());
  Step();
  EXPECT_TRUE(listener.heard.empty());

  // Subscribed after the announcement but before its delivery: it hears it.
  Listener late;
  EventManager::Annouce(EventType::NewItem, 2);
  EventManager::Subscribe(EventType::NewItem, late.action());
  Step();
  EXPECT_EQ(late.heard.size(), 1u);

  // Removed in between: it does not.
  EventManager::Annouce(EventType::NewItem, 3);
  EventManager::Unsubscribe(EventType::NewItem, late.action());
  Step();
  EXPECT_EQ(late.heard.size(), 1u);
}

TEST_F(EventManagerTest, HandlersGetExactlyTheDataObjectAndNoneForNone) {
  auto payload = std::make_shared<int>(42);
  std::shared_ptr<int> received;
  bool sawNone = false;
  // The handler is turned into a plain function pointer by the plus sign, which a lambda with
  // captures does not allow. It therefore reaches the test's locals through these static pointers,
  // which must be set before the first step.
  static std::shared_ptr<int>* sink;
  static bool* none;
  sink = &received;
  none = &sawNone;
  EventManager::Subscribe(EventType::BuyCharacter, EventAction::Of(+[](const EventAction::Data& d) {
    if (!d.has_value()) *none = true;
    else *sink = std::any_cast<std::shared_ptr<int>>(d);
  }));
  EventManager::Annouce(EventType::BuyCharacter, payload);
  EventManager::Annouce(EventType::BuyCharacter);
  Step();
  Step();
  // Compares addresses, not numbers: another int holding 42 would fail.
  EXPECT_EQ(received.get(), payload.get());
  EXPECT_TRUE(sawNone);
}

TEST_F(EventManagerTest, AFailingHandlerEndsThatDeliveryOnly) {
  struct Thrower {
    int calls = 0;
    void OnEvent(const EventAction::Data&) {
      ++calls;
      throw std::runtime_error("broken listener");
    }
  } thrower;
  // The throwing handler is subscribed first, so the listener after it is the one that shows
  // whether the delivery went on.
  EventManager::Subscribe(EventType::LevelComplete, EventAction::Of(&thrower, &Thrower::OnEvent));
  EventManager::Subscribe(EventType::LevelComplete, listener.action());
  EventManager::Annouce(EventType::LevelComplete, 1);
  EventManager::Annouce(EventType::LevelComplete, 2);
  Engine::LogCapture log;
  Step();
  EXPECT_EQ(thrower.calls, 1);
  EXPECT_TRUE(listener.heard.empty());  // after the failing one: skipped
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  Step();  // the next announcement is delivered normally; the failed one is not retried
  // A second call also shows that throwing does not unsubscribe the handler.
  EXPECT_EQ(thrower.calls, 2);
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(EventManagerTest, AHandlerOnADestroyedComponentIsNotCalled) {
  struct Counter : Engine::Behaviour {
    int calls = 0;
    void OnEvent(const EventAction::Data&) { ++calls; }
  };
  Engine::Object* object = Engine::Object::Create("listener");
  Counter* counter = object->AddComponent<Counter>();
  // The reference turns false once the component is gone, whereas the raw counter pointer would
  // dangle and must not be read after the destruction.
  Engine::Ref<Counter> alive = counter;
  EventManager::Subscribe(EventType::RestartLevel, EventAction::Of(counter, &Counter::OnEvent));
  EventManager::Annouce(EventType::RestartLevel);
  Step();
  EXPECT_EQ(counter->calls, 1);
  Engine::Destroy(object);
  Step();
  // The last announcement tests nothing unless the component is really gone by now, so the test
  // stops here otherwise.
  ASSERT_FALSE(alive);
  EventManager::Annouce(EventType::RestartLevel);
  Step();  // would touch freed memory if the handler were still called (ASan)
}

}  // namespace
