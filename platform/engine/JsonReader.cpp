#include "platform/engine/JsonReader.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace Engine {

namespace {

// Deeper nesting goes to the full parser, which does not recurse.
constexpr int kMaxDepth = 256;

class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Document(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Next(char c) {
    SkipSpace();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  bool Value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return Word("true", out, Json(true));
      case 'f': return Word("false", out, Json(false));
      case 'n': return Word("null", out, Json(nullptr));
      default: return Number(out);
    }
  }

  bool Word(std::string_view word, Json& out, Json value) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    out = std::move(value);
    return true;
  }

  bool Object(Json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '{'
    out = Json::object();
    auto& members = *out.get_ptr<Json::object_t*>();
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      SkipSpace();
      std::string key;
      if (p_ == end_ || *p_ != '"' || !String(key) || !Next(':')) return false;
      SkipSpace();
      // A repeated key keeps its last value, as with the full parser.
      if (!Value(members[std::move(key)], depth)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_++ != ',') return false;
    }
  }

  bool Array(Json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '['
    out = Json::array();
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    // Items gather on a shared stack and move into a list of their exact size:
    // most lists are short (positions, colours), and growing each one by
    // doubling would cost several allocations apiece.
    const size_t base = pending_.size();
    for (;;) {
      SkipSpace();
      if (p_ != end_ && (*p_ == '[' || *p_ == '{')) {
        Json item;  // not read in place: inner lists grow the stack under it
        if (!Value(item, depth)) return false;
        pending_.push_back(std::move(item));
      } else if (!Value(pending_.emplace_back(), depth)) {  // a single value: read in place
        return false;
      }
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        break;
      }
      if (*p_++ != ',') return false;
    }
    auto& items = *out.get_ptr<Json::array_t*>();
    const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(base);
    items.assign(std::make_move_iterator(first), std::make_move_iterator(pending_.end()));
    pending_.erase(first, pending_.end());
    return true;
  }

  // A string starting at the opening quote; plain ASCII and the short escapes only.
  bool String(std::string& out) {
    ++p_;  // '"'
    const char* run = p_;
    for (;;) {
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        ++p_;
        continue;
      }
      out.append(run, p_);
      if (++p_ == end_) return false;
      switch (*p_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and faults
      }
      run = ++p_;
    }
  }

  bool Digits() {
    const char* start = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != start;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? ; whole numbers keep their sign's
  // type (unsigned without, signed with a minus), as with the full parser.
  bool Number(Json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    const char* whole = p_;
    if (*p_ == '0') ++p_;
    else if (*p_ < '1' || *p_ > '9' || !Digits()) return false;
    const char* wholeEnd = p_;
    const char* fraction = p_;
    const char* fractionEnd = p_;
    if (p_ != end_ && *p_ == '.') {
      fraction = ++p_;
      if (!Digits()) return false;
      fractionEnd = p_;
    }
    const char* exponent = p_;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!Digits()) return false;
    }
    const bool isWhole = fraction == fractionEnd && exponent == p_;
    if (isWhole ? Whole(whole, wholeEnd, negative, out) : Decimal(whole, wholeEnd, fraction, fractionEnd, exponent, negative, out))
      return true;
    return Slow(start, isWhole, negative, out);
  }

  static std::uint64_t Accumulate(const char* from, const char* to, std::uint64_t value) {
    for (; from != to; ++from) value = value * 10 + static_cast<std::uint64_t>(*from - '0');
    return value;
  }

  // Up to 18 digits fit either type without a check.
  static bool Whole(const char* from, const char* to, bool negative, Json& out) {
    if (to - from > 18) return false;
    const std::uint64_t v = Accumulate(from, to, 0);
    if (negative) out = -static_cast<std::int64_t>(v);
    else out = v;
    return true;
  }

  // Exact digits m and a power of ten within 10^±22: both are exact doubles, so
  // one multiplication or division rounds exactly once, to the same double a
  // correctly rounding conversion gives. Other numbers take the slow path.
  bool Decimal(const char* whole, const char* wholeEnd, const char* fraction, const char* fractionEnd,
               const char* exponent, bool negative, Json& out) const {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if ((wholeEnd - whole) + (fractionEnd - fraction) > 19) return false;
    std::uint64_t m = Accumulate(fraction, fractionEnd, Accumulate(whole, wholeEnd, 0));
    if (m > (std::uint64_t{1} << 53)) return false;
    long power = -(fractionEnd - fraction);
    if (exponent != p_) {
      const char* e = exponent + 1;
      const bool down = *e == '-';
      if (*e == '+' || *e == '-') ++e;
      if (p_ - e > 4) return false;
      const long value = static_cast<long>(Accumulate(e, p_, 0));
      power += down ? -value : value;
    }
    if (power < -22 || power > 22) return false;
    // Trailing zeros of the digits change nothing but the divisor ("50.0" is
    // 50 / 1): dropping them spares most whole values written with a fraction
    // the division.
    for (; power < 0 && m % 10 == 0; m /= 10) ++power;
    double v = static_cast<double>(m);
    if (power < 0) v /= kPowers[-power];
    else if (power > 0) v *= kPowers[power];
    out = negative ? -v : v;
    return true;
  }

  // Numbers out of their type's range (which the full parser widens or refuses) go to it.
  bool Slow(const char* start, bool isWhole, bool negative, Json& out) const {
    if (isWhole && negative) {
      std::int64_t v = 0;
      auto [end, ec] = std::from_chars(start, p_, v);
      if (ec != std::errc() || end != p_) return false;
      out = v;
    } else if (isWhole) {
      std::uint64_t v = 0;
      auto [end, ec] = std::from_chars(start, p_, v);
      if (ec != std::errc() || end != p_) return false;
      out = v;
    } else {
      double v = 0;
      auto [end, ec] = std::from_chars(start, p_, v);
      if (ec != std::errc() || end != p_) return false;
      out = v;
    }
    return true;
  }

  const char* p_;
  const char* end_;
  std::vector<Json> pending_;  // items of the lists being read, innermost last
};

void EmptyLeavesFirst(Json& value, int depth) {
  if (depth > kMaxDepth) return;  // what lies deeper goes the destructor's way
  if (auto* items = value.get_ptr<Json::array_t*>()) {
    for (Json& item : *items)
      if (item.is_structured()) EmptyLeavesFirst(item, depth + 1);
    items->clear();
  } else if (auto* members = value.get_ptr<Json::object_t*>()) {
    for (auto& member : *members)
      if (member.second.is_structured()) EmptyLeavesFirst(member.second, depth + 1);
    members->clear();
  }
}

}  // namespace

void JsonReader::Dismantle(Json& value) { EmptyLeavesFirst(value, 0); }

std::optional<Json> JsonReader::Read(std::string_view text) {
  Json doc;
  if (!Reader(text).Document(doc)) return std::nullopt;
  return doc;
}

}  // namespace Engine
