#pragma once
// A read-only view of one value of a parsed JSON document (scene, script, asset).
// It is cheap to copy and valid while the document that produced it lives. The
// parser stays out of this header so that component files compile quickly.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    // A number written without fraction or exponent (JSON integers).
    bool isInteger() const;

    bool boolean() const;            // requires isBool
    double number() const;           // requires isNumber
    int64_t integer() const;         // requires isInteger
    std::string_view string() const; // requires isString

    size_t size() const; // array elements or object members
    // Requires isArray, index < size. Constant time when the index follows one
    // asked of the same array just before (a loop over it); otherwise linear.
    Value at(size_t index) const;
    std::optional<Value> get(std::string_view key) const; // requires isObject
    // Object members in document order.
    void forEach(const std::function<void(std::string_view key, const Value& value)>& fn) const;
    // Array elements in order.
    void forEachElement(const std::function<void(const Value& value)>& fn) const;

    // The value as compact JSON text.
    std::string toJson() const;
    static const char* kindName(Kind k);
    // Array elements at() has stepped over on this thread so far: what a test of
    // its cost counts.
    static uint64_t elementsWalked();

    // Opaque storage of the parser's element (see Value.cpp).
    using Storage = std::array<unsigned char, 16>;
    explicit Value(const Storage& s) : storage_(s) {}

private:
    Storage storage_;
};

// Owns a parsed JSON document; `root()` views it.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    // Parses text; on failure returns false and sets error() to the parser's
    // message with the byte offset where it is known.
    bool parse(std::string_view text);
    bool parseFile(const std::string& path);
    const std::string& error() const { return error_; }
    Value root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

// Small helpers for writing JSON text without the parser.
std::string jsonQuote(std::string_view s);
std::string jsonNumber(double d);

} // namespace sc
