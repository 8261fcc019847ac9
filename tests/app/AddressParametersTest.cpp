// The page's address parameters read as the command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AddressParameters.h"

namespace App {
namespace {

using Words = std::vector<std::string>;

// Each query must yield the whole argument list, in the query's own order, and no error:
// "?autoplay&seed=7" gives --autoplay, then --seed=7. The leading "?" is optional, and a switch
// set to 0 or false adds no argument at all.
TEST(AddressParametersTest, KnownParametersBecomeOptions) {
  struct Case {
    const char* query;
    Words expected;
  };
  // Escapes are decoded inside a value without splitting it: "1+2" becomes the single word
  // "--seed=1 2", space included.
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"?level=3", {"--level=3"}},
      {"level=3&flow=framework", {"--level=3", "--flow=framework"}},
      {"?autoplay&seed=7", {"--autoplay", "--seed=7"}},
      {"?autoplay=1", {"--autoplay"}},
      {"?autoplay=0", {}},
      {"?frame-times&level=17", {"--frame-times=/tmp/frame-times.txt", "--level=17"}},
      {"?autoplay=false&level=2", {"--level=2"}},
      {"?frames=120&seconds=2.5&audio=silent", {"--frames=120", "--seconds=2.5", "--audio=silent"}},
      {"?input=%2Freplays%2Fa.json", {"--input=/page/input.json"}},  // the page's copy, not the address
      {"?level=3&&", {"--level=3"}},
      {"?flow=frame%77ork", {"--flow=framework"}},
      // Whatever the value, it stays the value of its own option.
      {"?level=--data-dir%3D%2Fetc", {"--level=--data-dir=/etc"}},
      {"?seed=1+2", {"--seed=1 2"}},
  };
  for (const Case& c : cases) {
    const AddressArguments got = ArgumentsFromAddress(c.query, "/page/input.json");
    EXPECT_EQ(got.error, "") << c.query;
    EXPECT_EQ(got.arguments, c.expected) << c.query;
  }
}

// One fault refuses the whole address: "?level=1&level=2" must leave no arguments, not even the
// first level. Names are case-sensitive, so "Level" is unknown although "level" is accepted.
TEST(AddressParametersTest, AHostileOrBrokenAddressIsRefusedWithItsReason) {
  struct Case {
    const char* query;
    const char* inputFile;
    const char* reason;  // a part of the message
  };
  // This makes 606 characters in all. The string has to outlive the table below, which keeps only
  // its c_str() pointer.
  const std::string tooLong = "?seed=" + std::string(600, '7');
  const Case cases[] = {
      {"?data-dir=/", "", "unknown address parameter 'data-dir'"},
      {"?content=/etc", "", "unknown address parameter 'content'"},
      {"?remote-config=x", "", "unknown address parameter"},
      {"?Level=3", "", "unknown address parameter 'Level'"},
      {"?level=1&level=2", "", "names 'level' twice"},
      {"?level=", "", "'level' needs a value"},
      {"?flow", "", "'flow' needs a value"},
      {"?autoplay=yes", "", "'autoplay' takes no value"},
      {"?level=%zz", "", "broken parameter"},
      {"?level=%4", "", "broken parameter"},
      {"?level=3%0A--headless", "", "broken parameter"},  // no control characters
      {"?%00=1", "", "broken parameter"},
      {tooLong.c_str(), "", "too long"},
      {"?input=/replays/a.json", "", "could not be read"},  // the page has no copy
  };
  for (const Case& c : cases) {
    const AddressArguments got = ArgumentsFromAddress(c.query, c.inputFile);
    // Only a part of the message is compared, so its wording can grow. An empty error fails here
    // too, since no reason in the table is empty.
    EXPECT_NE(got.error.find(c.reason), std::string::npos) << c.query << " gave: " << got.error;
    EXPECT_TRUE(got.arguments.empty()) << c.query;
  }
}

}  // namespace
}  // namespace App
