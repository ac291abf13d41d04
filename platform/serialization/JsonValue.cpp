/*
 * Turns strict JSON text into a tree of JsonValue nodes and turns such a tree back into compact
 * text. Parse() hands the text to a Parser, whose functions share one read position and one error
 * record; each leaves the position after what it consumed, or returns false so that its callers
 * unwind at once. Typed readers look at the variant inside a value and fall back to a neutral
 * result on a type mismatch. Writing walks the same variant recursively and appends to a single
 * string. Several switches use the numeric variant index, so they depend on the order of
 * alternatives in m_data.
 */
#include "platform/serialization/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace {

// AsString(), AsArray() and AsObject() return references, so a type mismatch needs an object that
// outlives the call. These three serve every such case.
const std::string EmptyString;
const JsonValue::Array EmptyArray;
const JsonValue::Object EmptyObject;

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Packs a code point into one to four bytes, with six payload bits in each byte after the first.
// U+20AC takes the three-byte branch: 0xE0|2, 0x80|0x02 and 0x80|0x2C give E2 82 AC. The range is
// not checked here, so callers pass only real code points, never surrogates.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Length in bytes of the well-formed UTF-8 sequence at text[pos] (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    // The cast to unsigned matters where char is signed: a byte such as 0xE2 would otherwise be
    // negative and fail the range tests. The caller must pass a pos inside the text, because
    // byte(0) is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Allowed range of the second byte. Some lead bytes narrow it below; later bytes use the full
    // 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0, a second byte below A0 would be an overlong form of something under U+0800.
        // After ED, one above 9F would encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by less than 90 would be overlong, and F4 followed by more than 8F would
        // exceed U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Covers stray continuation bytes 80 to BF, C0 and C1, which could only start overlong
        // forms, and F5 upwards, which lie beyond Unicode.
        return 0;
    }
    // Must come before the continuation bytes are read: E2 82 at the end of the text needs three
    // bytes and has two, so it is refused without reading past the end.
    if (pos + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// Writes text as a quoted JSON string. Valid multi-byte sequences are copied unchanged rather than
// escaped.
void WriteString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, pos);
            if (length == 0) {
                // Only one byte is skipped, so scanning resumes at the next one and no valid
                // character after the damage is lost. E2 82 41 becomes two replacement characters
                // followed by "A".
                AppendUtf8(out, ReplacementCharacter);
                ++pos;
            } else {
                out.append(text, pos, length);
                pos += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(u));
                    out += escape;
                } else {
                    out += c;
                }
        }
        ++pos;
    }
    out += '"';
}

template <typename Number>
void WriteNumber(std::string& out, Number value) {
    // Infinity and NaN have no JSON spelling, and to_chars would write them as words that a parser
    // rejects.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    // to_chars picks the shortest digits for the exact type passed, ignores the locale and writes
    // no terminator, so the end comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Recursive descent over the text; every failure records its message and offset and unwinds.
class Parser {
public:
    Parser(std::string_view text, int maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    // Succeeds only when one value and its trailing whitespace use up the whole text; "1 2" fails
    // at byte 2. The value is moved into the result only then, so a failed parse never exposes a
    // partial tree.
    JsonParseResult Run() {
        JsonParseResult result;
        // The mark is skipped by moving the position, not by cutting the text, so error offsets
        // still count from the first byte the caller passed.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
        JsonValue value;
        if (ParseValue(value, 0)) {
            SkipWhitespace();
            if (m_pos == m_text.size()) {
                result.value = std::move(value);
                return result;
            }
            Fail("unexpected text after the value");
        }
        result.error = m_error + " at byte " + std::to_string(m_errorOffset);
        result.errorOffset = m_errorOffset;
        return result;
    }

private:
    bool Fail(std::string message) { return FailAt(m_pos, std::move(message)); }

    // Returns false so that a caller can record the error and leave in one statement. Callers
    // return immediately on false, which keeps the innermost message from being overwritten on the
    // way out.
    bool FailAt(std::size_t offset, std::string message) {
        m_error = std::move(message);
        m_errorOffset = offset;
        return false;
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Reads without a bounds check, so the caller must know that AtEnd() is false.
    char Peek() const { return m_text[m_pos]; }

    // JSON allows just these four characters; isspace would also accept form feed and vertical
    // tab.
    void SkipWhitespace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++m_pos;
        }
    }

    bool FailUnexpected(const char* expected) {
        if (AtEnd()) return Fail(std::string("unexpected end of text, expected ") + expected);
        const auto u = static_cast<unsigned char>(Peek());
        std::string shown;
        // Visible ASCII is quoted as it is. A space, a control character or a byte of a multi-byte
        // character is shown in hex, so the message stays readable and plain ASCII.
        if (u >= 0x21 && u < 0x7F) {
            shown = std::string("'") + Peek() + "'";
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(u));
            shown = std::string("byte ") + hex;
        }
        return Fail("unexpected " + shown + ", expected " + expected);
    }

    // Chooses the parser from the first byte after whitespace. The depth argument counts the
    // containers already open around this value, so a container is entered with depth + 1 while
    // scalars ignore it. Whitespace after the value is left to the caller.
    bool ParseValue(JsonValue& out, int depth) {
        SkipWhitespace();
        if (AtEnd()) return FailUnexpected("a value");
        switch (Peek()) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"': {
                std::string text;
                if (!ParseString(text)) return false;
                out = JsonValue(std::move(text));
                return true;
            }
            case 't': return ParseLiteral("true", JsonValue(true), out);
            case 'f': return ParseLiteral("false", JsonValue(false), out);
            case 'n': return ParseLiteral("null", JsonValue(), out);
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ParseNumber(out);
                return FailUnexpected("a value");
        }
    }

    bool ParseLiteral(std::string_view word, JsonValue value, JsonValue& out) {
        // substr stops at the end of the text, so a cut-off "tru" just compares unequal. What
        // follows the word is not examined here: "trueish" matches, and the caller then fails at
        // byte 4.
        if (m_text.substr(m_pos, word.size()) != word) {
            return Fail("invalid literal, expected '" + std::string(word) + "'");
        }
        m_pos += word.size();
        out = std::move(value);
        return true;
    }

    // Checks the limit before stepping over the bracket, so the error points at the bracket that
    // went too deep. With a limit of 1, "[[]]" fails at byte 1; a limit of 0 admits scalars only.
    bool EnterContainer(int depth) {
        if (depth > m_maxDepth) {
            return Fail("nesting deeper than " + std::to_string(m_maxDepth) + " levels");
        }
        ++m_pos;
        return true;
    }

    bool ParseArray(JsonValue& out, int depth) {
        if (!EnterContainer(depth)) return false;
        JsonValue::Array elements;
        SkipWhitespace();
        // The empty array is handled before the loop because the loop demands an element on each
        // pass. That is also what refuses a trailing comma: "[1,]" fails at byte 3, where a value
        // was expected.
        if (!AtEnd() && Peek() == ']') {
            ++m_pos;
            out = JsonValue(std::move(elements));
            return true;
        }
        while (true) {
            JsonValue element;
            // Elements get this array's own depth, so siblings do not add up; only nesting does.
            if (!ParseValue(element, depth)) return false;
            elements.push_back(std::move(element));
            SkipWhitespace();
            if (!AtEnd() && Peek() == ',') {
                ++m_pos;
                continue;
            }
            if (!AtEnd() && Peek() == ']') {
                ++m_pos;
                out = JsonValue(std::move(elements));
                return true;
            }
            return FailUnexpected("',' or ']' in array");
        }
    }

    // Has the same shape as ParseArray(), with a quoted name and a colon before each value. Moving
    // the members into out happens only at the closing brace.
    bool ParseObject(JsonValue& out, int depth) {
        if (!EnterContainer(depth)) return false;
        JsonValue::Object members;
        SkipWhitespace();
        if (!AtEnd() && Peek() == '}') {
            ++m_pos;
            out = JsonValue(std::move(members));
            return true;
        }
        while (true) {
            SkipWhitespace();
            // ParseString() steps over the first byte without looking at it, so the quote has to
            // be confirmed here. A comma followed by '}' also ends up in this error.
            if (AtEnd() || Peek() != '"') return FailUnexpected("a member name in quotes");
            std::string name;
            if (!ParseString(name)) return false;
            SkipWhitespace();
            if (AtEnd() || Peek() != ':') return FailUnexpected("':' after member name");
            ++m_pos;
            JsonValue value;
            if (!ParseValue(value, depth)) return false;
            // Repeated names are all kept. {"a":1,"a":2} has Size() 2, and Find("a") gives 2
            // because it searches from the back.
            members.emplace_back(std::move(name), std::move(value));
            SkipWhitespace();
            if (!AtEnd() && Peek() == ',') {
                ++m_pos;
                continue;
            }
            if (!AtEnd() && Peek() == '}') {
                ++m_pos;
                out = JsonValue(std::move(members));
                return true;
            }
            return FailUnexpected("',' or '}' in object");
        }
    }

    bool ParseHex4(char32_t& out) {
        if (m_pos + 4 > m_text.size()) return Fail("truncated \\u escape");
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_pos + static_cast<std::size_t>(i)];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= static_cast<char32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= static_cast<char32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= static_cast<char32_t>(c - 'A' + 10);
            } else {
                return FailAt(m_pos + static_cast<std::size_t>(i), "invalid hex digit in \\u escape");
            }
        }
        m_pos += 4;
        out = value;
        return true;
    }

    // At the backslash; decodes one escape, joining a surrogate pair into one code point.
    bool ParseEscape(std::string& out, std::size_t stringStart) {
        // Kept so that errors about the escape as a whole point at its backslash, even after the
        // digits have been consumed.
        const std::size_t start = m_pos;
        ++m_pos;
        // A backslash that ends the text is reported at the opening quote, like other unterminated
        // strings.
        if (AtEnd()) return FailAt(stringStart, "unterminated string");
        const char c = Peek();
        ++m_pos;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return FailAt(start, "invalid escape sequence");
        }
        char32_t unit = 0;
        if (!ParseHex4(unit)) return false;
        // A surrogate on its own is not a character and has no valid UTF-8 form, so it is refused
        // instead of being encoded.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return FailAt(start, "unpaired low surrogate in \\u escape");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (m_text.substr(m_pos, 2) != "\\u") return FailAt(start, "unpaired high surrogate in \\u escape");
            m_pos += 2;
            char32_t low = 0;
            if (!ParseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return FailAt(start, "unpaired high surrogate in \\u escape");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        return true;
    }

    // Starts at the opening quote and ends just past the closing one, appending the decoded bytes
    // to out. It does not clear out, so callers pass an empty string.
    bool ParseString(std::string& out) {
        const std::size_t start = m_pos;
        ++m_pos;
        while (true) {
            if (AtEnd()) return FailAt(start, "unterminated string");
            const auto u = static_cast<unsigned char>(Peek());
            if (u == '"') {
                ++m_pos;
                return true;
            }
            if (u == '\\') {
                if (!ParseEscape(out, start)) return false;
            } else if (u < 0x20) {
                // Raw control characters, line breaks included, are legal only in escaped form.
                return Fail("control character in string");
            } else if (u < 0x80) {
                out += static_cast<char>(u);
                ++m_pos;
            } else {
                // Input is held to a stricter rule than output: here a malformed sequence fails
                // the parse, whereas WriteString() substitutes a replacement character.
                const std::size_t length = Utf8SequenceLength(m_text, m_pos);
                if (length == 0) return Fail("invalid UTF-8 in string");
                out.append(m_text, m_pos, length);
                m_pos += length;
            }
        }
    }

    // The result tells whether at least one digit was there, which is how "-", "1." and "1e" are
    // caught.
    bool SkipDigits() {
        const std::size_t start = m_pos;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++m_pos;
        return m_pos > start;
    }

    // Checks the JSON grammar by hand first and converts afterwards, because from_chars alone
    // would take forms that JSON forbids, such as "01" or "1.".
    bool ParseNumber(JsonValue& out) {
        const std::size_t start = m_pos;
        if (Peek() == '-') ++m_pos;
        if (!AtEnd() && Peek() == '0') {
            ++m_pos;
            // A zero must be the entire integer part, so "01" fails at byte 1 while "0.5" goes on.
            if (!AtEnd() && Peek() >= '0' && Peek() <= '9') return Fail("leading zero in number");
        } else if (!SkipDigits()) {
            return FailUnexpected("a digit");
        }
        // Decided by spelling, not by value: "1.0" and "1e3" are stored as doubles, and
        // IsInteger() is false for them.
        bool integral = true;
        if (!AtEnd() && Peek() == '.') {
            integral = false;
            ++m_pos;
            if (!SkipDigits()) return FailUnexpected("a digit after '.'");
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            integral = false;
            ++m_pos;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++m_pos;
            if (!SkipDigits()) return FailUnexpected("a digit in exponent");
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (integral) {
            std::int64_t integer = 0;
            const auto result = std::from_chars(first, last, integer);
            // "-0" falls through to a double so that the sign survives.
            const bool negativeZero = integer == 0 && *first == '-';
            // An integer too large for 64 bits also falls through, so 9223372036854775808 is kept
            // as a double rather than refused.
            if (result.ec == std::errc() && result.ptr == last && !negativeZero) {
                out = JsonValue(integer);
                return true;
            }
        }
        double number = 0.0;
        const auto result = std::from_chars(first, last, number);
        // Reached for well-formed numbers that a double cannot hold, such as 1e400.
        if (result.ec != std::errc() || result.ptr != last) {
            return FailAt(start, "number out of range");
        }
        out = JsonValue(number);
        return true;
    }

    // Only a view, so the caller's text must stay alive during the parse. Strings are copied into
    // the values, and the result does not refer to it.
    std::string_view m_text;
    int m_maxDepth;
    // Never exceeds m_text.size(), which the substr calls rely on: they throw for a start beyond
    // the end.
    std::size_t m_pos = 0;
    std::string m_error;
    std::size_t m_errorOffset = 0;
};

}  // namespace

JsonParseResult JsonValue::Parse(std::string_view text, int maxDepth) {
    return Parser(text, maxDepth).Run();
}

// Indexes 2, 3 and 4 are the 64-bit integer, the double and the single-precision form, which
// callers see as one Number type. Adding or moving a variant alternative means changing this
// switch and the one in WriteTo().
JsonValue::Type JsonValue::GetType() const {
    switch (m_data.index()) {
        case 0: return Type::Null;
        case 1: return Type::Bool;
        case 2:
        case 3:
        case 4: return Type::Number;
        case 5: return Type::String;
        case 6: return Type::Array;
        default: return Type::Object;
    }
}

bool JsonValue::AsBool() const {
    const bool* value = std::get_if<bool>(&m_data);
    return value != nullptr && *value;
}

// Doubles are not converted, so a value read from "2.0" gives 0 here and 2.0 from AsDouble().
std::int64_t JsonValue::AsInt64() const {
    const std::int64_t* value = std::get_if<std::int64_t>(&m_data);
    return value != nullptr ? *value : 0;
}

double JsonValue::AsDouble() const {
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (const auto* integer = std::get_if<std::int64_t>(&m_data)) return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&m_data)) return *number;
    if (const auto* single = std::get_if<SingleNumber>(&m_data)) return static_cast<double>(single->value);
    return 0.0;
}

const std::string& JsonValue::AsString() const {
    const std::string* value = std::get_if<std::string>(&m_data);
    return value != nullptr ? *value : EmptyString;
}

const JsonValue::Array& JsonValue::AsArray() const {
    const Array* value = std::get_if<Array>(&m_data);
    return value != nullptr ? *value : EmptyArray;
}

const JsonValue::Object& JsonValue::AsObject() const {
    const Object* value = std::get_if<Object>(&m_data);
    return value != nullptr ? *value : EmptyObject;
}

std::size_t JsonValue::Size() const {
    if (const Array* array = std::get_if<Array>(&m_data)) return array->size();
    if (const Object* object = std::get_if<Object>(&m_data)) return object->size();
    return 0;
}

// Linear search from the back, so the last duplicate wins. The pointer refers into this value's
// storage, and a later Set() that adds a member can invalidate it.
const JsonValue* JsonValue::Find(std::string_view name) const {
    const Object* object = std::get_if<Object>(&m_data);
    if (object == nullptr) return nullptr;
    for (auto it = object->rbegin(); it != object->rend(); ++it) {
        if (it->first == name) return &it->second;
    }
    return nullptr;
}

void JsonValue::Append(JsonValue element) {
    // Only null is converted. An empty object stays an object, and the element is then dropped.
    if (IsNull()) m_data = Array();
    if (Array* array = std::get_if<Array>(&m_data)) array->push_back(std::move(element));
}

void JsonValue::Set(std::string_view name, JsonValue value) {
    if (IsNull()) m_data = Object();
    Object* object = std::get_if<Object>(&m_data);
    if (object == nullptr) return;
    // Searches in the same direction as Find(), so with repeated names the member replaced is the
    // one Find() returns; earlier duplicates stay.
    for (auto it = object->rbegin(); it != object->rend(); ++it) {
        if (it->first == name) {
            it->second = std::move(value);
            return;
        }
    }
    object->emplace_back(std::string(name), std::move(value));
}

std::string JsonValue::ToString() const {
    std::string out;
    WriteTo(out);
    return out;
}

// Appends to out without clearing it, which lets nested values write into the same buffer. The
// cases follow the order of alternatives in m_data, and recursion goes as deep as the tree.
void JsonValue::WriteTo(std::string& out) const {
    switch (m_data.index()) {
        case 0: out += "null"; break;
        case 1: out += std::get<bool>(m_data) ? "true" : "false"; break;
        case 2: WriteNumber(out, std::get<std::int64_t>(m_data)); break;
        // A whole double is written without a fraction, so 1.0 becomes "1" and reads back as an
        // integer; operator== still treats the two as equal.
        case 3: WriteNumber(out, std::get<double>(m_data)); break;
        case 4: WriteNumber(out, std::get<SingleNumber>(m_data).value); break;
        case 5: WriteString(out, std::get<std::string>(m_data)); break;
        case 6: {
            out += '[';
            bool first = true;
            for (const JsonValue& element : std::get<Array>(m_data)) {
                if (!first) out += ',';
                first = false;
                element.WriteTo(out);
            }
            out += ']';
            break;
        }
        default: {
            out += '{';
            bool first = true;
            for (const Member& member : std::get<Object>(m_data)) {
                if (!first) out += ',';
                first = false;
                WriteString(out, member.first);
                out += ':';
                member.second.WriteTo(out);
            }
            out += '}';
            break;
        }
    }
}

// Arrays and objects compare element by element through this same operator. Member order counts,
// so {"a":1,"b":2} differs from {"b":2,"a":1}.
bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.GetType() != b.GetType()) return false;
    switch (a.GetType()) {
        case JsonValue::Type::Null: return true;
        case JsonValue::Type::Bool: return a.AsBool() == b.AsBool();
        case JsonValue::Type::Number:
            // Two integers are compared exactly, since going through double would make
            // 9007199254740993 equal 9007199254740992. Mixed pairs do go through double, and NaN
            // is unequal even to itself.
            if (a.IsInteger() && b.IsInteger()) return a.AsInt64() == b.AsInt64();
            return a.AsDouble() == b.AsDouble();
        case JsonValue::Type::String: return a.AsString() == b.AsString();
        case JsonValue::Type::Array: return a.AsArray() == b.AsArray();
        case JsonValue::Type::Object: return a.AsObject() == b.AsObject();
    }
    return false;
}
