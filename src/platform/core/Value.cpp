#include "platform/core/Value.h"

#include "platform/core/Assert.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

// The parser's inlined accessors trip GCC 12's flow warnings in its own header.
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <simdjson.h>

namespace sc {

namespace {
using Element = simdjson::dom::element;
static_assert(sizeof(Element) == sizeof(Value::Storage), "Value storage must match the parser's element");
static_assert(std::is_trivially_copyable_v<Element>);

Element el(const Value::Storage& s) { return std::bit_cast<Element>(s); }
Value wrap(Element e) { return Value(std::bit_cast<Value::Storage>(e)); }

// An element is its place on the parser's tape: the document and an index into it.
using Tape = simdjson::internal::tape_ref;
static_assert(sizeof(Tape) == sizeof(Element));

// The parser finds the i-th element of an array by walking from the first, so a
// loop of at(0), at(1), ... would cost O(n^2). Each thread remembers where its
// last few at() calls stopped (a few, so that reading the fields of one element
// between two calls on the outer array does not lose the outer place); a later
// index in the same array walks on from there. Every parse bumps the epoch, so a
// remembered place never outlives the tape it points into, even when a document
// is parsed again at the same address.
struct ArrayCursor {
    const simdjson::dom::document* doc = nullptr;
    size_t array = 0;   // tape index of the array's '['
    size_t index = 0;   // element number reached
    size_t at = 0;      // its tape index
    uint64_t epoch = 0; // of the parse it belongs to
    uint64_t used = 0;  // for replacing the least recently used
};
std::atomic<uint64_t> g_parseEpoch{1};
thread_local std::array<ArrayCursor, 8> t_cursors;
thread_local uint64_t t_cursorClock = 0;
thread_local uint64_t t_elementsWalked = 0;
} // namespace

// Reads the element back from storage; Value keeps no pointer of its own.
#define SC_EL el(storage_)

Value::Kind Value::kind() const {
    switch (SC_EL.type()) {
    case simdjson::dom::element_type::NULL_VALUE: return Kind::Null;
    case simdjson::dom::element_type::BOOL: return Kind::Bool;
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: return Kind::Number;
    case simdjson::dom::element_type::STRING: return Kind::String;
    case simdjson::dom::element_type::ARRAY: return Kind::Array;
    case simdjson::dom::element_type::OBJECT: return Kind::Object;
    }
    return Kind::Null;
}

bool Value::isInteger() const {
    auto t = SC_EL.type();
    return t == simdjson::dom::element_type::INT64 || t == simdjson::dom::element_type::UINT64;
}

bool Value::boolean() const { return SC_EL.get_bool().value_unsafe(); }

double Value::number() const {
    Element e = SC_EL;
    switch (e.type()) {
    case simdjson::dom::element_type::INT64: return double(e.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64: return double(e.get_uint64().value_unsafe());
    default: return e.get_double().value_unsafe();
    }
}

int64_t Value::integer() const {
    Element e = SC_EL;
    if (e.type() == simdjson::dom::element_type::UINT64) return int64_t(e.get_uint64().value_unsafe());
    return e.get_int64().value_unsafe();
}

std::string_view Value::string() const { return SC_EL.get_string().value_unsafe(); }

size_t Value::size() const {
    Element e = SC_EL;
    simdjson::dom::array arr;
    simdjson::dom::object obj;
    if (!e.get_array().get(arr)) return arr.size();
    if (!e.get_object().get(obj)) return obj.size();
    return 0;
}

Value Value::at(size_t index) const {
    SC_ASSERT(isArray(), "Value::at on a " + std::string(kindName(kind())) + "; check isArray() first");
    const Tape array = std::bit_cast<Tape>(SC_EL);
    const size_t end = array.after_element() - 1; // the array's ']'
    const uint64_t epoch = g_parseEpoch.load(std::memory_order_relaxed);
    ArrayCursor* cursor = nullptr;
    ArrayCursor* oldest = &t_cursors[0];
    for (ArrayCursor& c : t_cursors) {
        if (c.doc == array.doc && c.array == array.json_index && c.epoch == epoch && c.index <= index) {
            cursor = &c;
            break;
        }
        if (c.used < oldest->used) oldest = &c;
    }
    size_t i = 0, at = array.json_index + 1;
    if (cursor) {
        i = cursor->index;
        at = cursor->at;
    } else {
        cursor = oldest;
    }
    for (; i < index && at < end; ++i, ++t_elementsWalked) at = Tape(array.doc, at).after_element();
    SC_ASSERT(at < end, "Value::at: index " + std::to_string(index) + " is out of range; check size() first");
    *cursor = {array.doc, array.json_index, index, at, epoch, ++t_cursorClock};
    return wrap(std::bit_cast<Element>(Tape(array.doc, at)));
}

uint64_t Value::elementsWalked() { return t_elementsWalked; }

std::optional<Value> Value::get(std::string_view key) const {
    Element e = SC_EL;
    simdjson::dom::object obj;
    Element out;
    if (e.get_object().get(obj) || obj.at_key(key).get(out)) return std::nullopt;
    return wrap(out);
}

void Value::forEach(const std::function<void(std::string_view, const Value&)>& fn) const {
    Element e = SC_EL;
    simdjson::dom::object obj;
    if (e.get_object().get(obj)) return;
    for (auto field : obj) fn(field.key, wrap(field.value));
}

void Value::forEachElement(const std::function<void(const Value&)>& fn) const {
    Element e = SC_EL;
    simdjson::dom::array arr;
    if (e.get_array().get(arr)) return;
    for (Element x : arr) fn(wrap(x));
}

std::string Value::toJson() const { return simdjson::minify(SC_EL); }

#undef SC_EL

const char* Value::kindName(Kind k) {
    switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
    }
    return "?";
}

struct JsonDocument::Impl {
    simdjson::dom::parser parser;
    Element root;
    bool ok = false;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

namespace {
// 1-based line and column of a byte offset, for error messages.
std::string placeOf(std::string_view text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The offset of the bracket that opens level maxDepth + 1, or npos when the text
// never nests that deep. Strings are skipped, so brackets inside them do not count.
size_t tooDeepAt(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}
} // namespace

bool JsonDocument::parse(std::string_view text) {
    impl_->ok = false;
    g_parseEpoch.fetch_add(1, std::memory_order_relaxed);
    auto r = impl_->parser.parse(text.data(), text.size(), true);
    if (r.error()) {
        error_ = simdjson::error_message(r.error());
        // The parser does not report an offset; a truncated document at least
        // gets the place of its end.
        if (r.error() == simdjson::INCOMPLETE_ARRAY_OR_OBJECT || r.error() == simdjson::UNCLOSED_STRING)
            error_ += " (at the end, " + placeOf(text, text.size()) + ")";
        if (r.error() == simdjson::DEPTH_ERROR) {
            const size_t limit = impl_->parser.max_depth();
            if (size_t at = tooDeepAt(text, limit); at != std::string_view::npos)
                error_ = placeOf(text, at) + ": " + error_ + " (the limit is " + std::to_string(limit) +
                         " levels)";
        }
        return false;
    }
    impl_->root = r.value_unsafe();
    impl_->ok = true;
    error_.clear();
    return true;
}

bool JsonDocument::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = "cannot open the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    return parse(text);
}

Value JsonDocument::root() const { return wrap(impl_->root); }

namespace {
// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one.
size_t utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                      // overlong
    if (n == 3 && c == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
    if (n == 3 && c == 0xED && b(i + 1) >= 0xA0) return 0; // surrogate
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}
} // namespace

// Bytes that are not well-formed UTF-8 (a key read from a damaged store, say)
// come out as U+FFFD, so the text is always valid JSON.
std::string jsonQuote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        const size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string jsonNumber(double d) {
    if (!std::isfinite(d)) return "null";
    if (d == std::floor(d) && std::abs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[32];
    // Shortest text that reads back to the same float when the value came from one.
    std::snprintf(buf, sizeof buf, "%.9g", d);
    float f = float(d);
    if (double(f) == d) {
        for (int p = 1; p <= 9; ++p) {
            std::snprintf(buf, sizeof buf, "%.*g", p, d);
            if (float(std::strtod(buf, nullptr)) == f) break;
        }
    } else {
        for (int p = 1; p <= 17; ++p) {
            std::snprintf(buf, sizeof buf, "%.*g", p, d);
            if (std::strtod(buf, nullptr) == d) break;
        }
    }
    return buf;
}

} // namespace sc
