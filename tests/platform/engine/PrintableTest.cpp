// Text of outside origin in a log line: escaped, and cut without splitting a character.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Printable.h"

namespace {

TEST(Printable, EscapesControlCharactersAndCutsAtTheBound) {
  struct Row {
    std::string text;
    std::size_t bound;
    std::string shown;
  };
  for (const Row& r : {
           Row{"Sunny Lane", 200, "Sunny Lane"},
           Row{"Lane\n[error] forged", 200, "Lane\\n[error] forged"},
           Row{std::string("Road\0junk", 9), 200, "Road\\0junk"},
           Row{"a\tb\rc\x1b[31md\x7f", 200, "a\\tb\\rc\\x1b[31md\\x7f"},
           Row{"caf\xc3\xa9 au lait", 200, "caf\xc3\xa9 au lait"},
           Row{std::string(300, 'x'), 200, std::string(200, 'x') + " ... (100 more bytes)"},
           // The cut falls inside "é": the whole character goes, not half of it.
           Row{"caf\xc3\xa9", 4, "caf ... (2 more bytes)"},
       }) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(Engine::Printable(r.text, r.bound), r.shown);
  }
}

}  // namespace
