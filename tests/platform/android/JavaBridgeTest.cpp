/*
 * Exercises calls by name from C++ into classes registered as tables of functions. CounterClass
 * builds such a table, ScopedJavaClass registers it under a name for as long as the guard lives,
 * and JavaClass looks that name up to read static fields and call static methods. Objects returned
 * from those calls take instance calls in the same way. Results are converted to the type the
 * caller asks for, and a name or type that does not fit ends in a JavaException.
 */
#include <gtest/gtest.h>

#include "platform/android/JavaArgs.h"
#include "platform/android/JavaClass.h"

namespace Android {
namespace {

// A small class with one static field, a factory and an object that counts.
JavaClassDef CounterClass(int& made) {
  JavaClassDef def;
  def.staticFields["LIMIT"] = [] { return JavaValue(3); };
  // The caller's counter is captured by reference and must outlive the definition. It goes up
  // before the argument is read, so a call with a bad argument counts as well.
  def.staticMethods["make"] = [&made](std::span<const JavaValue> args) {
    ++made;
    // The number is held by a shared pointer that the next function keeps, so it lives as long as
    // the object and each object counts on its own. A start of 7 answers 7 and then 8.
    auto start = std::make_shared<int>(ArgAs<int>(args, 0, "make"));
    return JavaValue(JavaObject::Make("test.Counter", {
        {"next", [start](std::span<const JavaValue>) { return JavaValue((*start)++); }},
        {"nothing", [](std::span<const JavaValue>) { return JavaValue(); }},
    }));
  };
  return def;
}

TEST(JavaBridge, ReachesRegisteredStaticsAndInstanceMethods) {
  int made = 0;
  ScopedJavaClass counter("test.Counter", CounterClass(made));
  JavaClass cls("test.Counter");
  EXPECT_EQ(cls.GetStatic<int>("LIMIT"), 3);
  auto object = cls.CallStatic<JavaObject>("make", 7);
  ASSERT_TRUE(object);
  EXPECT_EQ(object.className(), "test.Counter");
  EXPECT_EQ(object.Call<int>("next"), 7);
  EXPECT_EQ(object.Call<int>("next"), 8);
  // Calls on the object do not run the factory again.
  EXPECT_EQ(made, 1);
  // A void call of a method that answers nothing, and a null object result.
  object.Call("nothing");
  // An empty value read as an object becomes a null object instead of an error.
  EXPECT_FALSE(object.Call<JavaObject>("nothing"));
}

TEST(JavaBridge, FailuresThrowJavaExceptionWithTheName) {
  int made = 0;
  ScopedJavaClass counter("test.Counter", CounterClass(made));
  JavaClass cls("test.Counter");
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* mentions;
  };
  // Each case names the text that must appear in the message. LIMIT exists but holds an int, so
  // reading it as a string fails like a missing field.
  const Case cases[] = {
      {"missing class", [] { JavaClass("test.Missing"); }, "test.Missing"},
      {"missing field", [&] { (void)cls.GetStatic<int>("NOPE"); }, "NOPE"},
      {"field of another type", [&] { (void)cls.GetStatic<std::string>("LIMIT"); }, "LIMIT"},
      {"missing static method", [&] { cls.CallStatic("nope"); }, "nope"},
      {"wrong argument type", [&] { cls.CallStatic("make", std::string("x")); }, "make"},
      {"missing argument", [&] { cls.CallStatic("make"); }, "make"},
      {"call on null", [] { JavaObject().Call("show"); }, "null"},
      {"missing instance method", [&] { cls.CallStatic<JavaObject>("make", 1).Call("gone"); }, "gone"},
  };
  for (const auto& c : cases) {
    // EXPECT_THROW would not give access to the message, so the exception is caught by hand. One
    // of another type is not caught here and fails the test.
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const JavaException& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(JavaBridge, ScopedClassPutsThePreviousOneBack) {
  int made = 0;
  ScopedJavaClass outer("test.Counter", CounterClass(made));
  {
    JavaClassDef replacement;
    replacement.staticFields["LIMIT"] = [] { return JavaValue(9); };
    ScopedJavaClass inner("test.Counter", replacement);
    // The class is looked up afresh for each check, so it finds whichever registration is current:
    // 9 inside the block and 3 once the inner guard is gone.
    EXPECT_EQ(JavaClass("test.Counter").GetStatic<int>("LIMIT"), 9);
  }
  EXPECT_EQ(JavaClass("test.Counter").GetStatic<int>("LIMIT"), 3);
}

TEST(JavaBridge, AClassRegisteredOnlyInAScopeIsGoneAfterIt) {
  { ScopedJavaClass temporary("test.Temporary", {}); }
  EXPECT_THROW(JavaClass("test.Temporary"), JavaException);
}

}  // namespace
}  // namespace Android
