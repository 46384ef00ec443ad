#include "platform/core/Value.h"

#include "platform/core/Assert.h"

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
    Element e = SC_EL;
    simdjson::dom::array arr;
    Element out;
    bool bad = e.get_array().get(arr) || arr.at(index).get(out);
    SC_ASSERT(!bad, "Value::at: index " + std::to_string(index) + " is out of range; check size() first");
    return wrap(out);
}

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
