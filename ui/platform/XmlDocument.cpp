// XmlDocument.cpp --- the XML document model over pugixml.
#include "platform/XmlDocument.h"

#include "platform/TextFile.h"
#include "platform/VbNumbers.h"
#include "platform/Win1252.h"

#include <cctype>

namespace platform {

namespace {

using Fault = XmlReadFault;
using FaultKind = XmlReadFault::Kind;

// Whitespace text kept, line ends kept as written (so an indentation of CR LF and spaces reads back
// as it was written), comments and the declaration kept, no document type.
constexpr unsigned parseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata |
                                  pugi::parse_comments | pugi::parse_declaration;
constexpr unsigned formatOptions = pugi::format_raw | pugi::format_no_declaration;

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override
    {
        text.append(static_cast<const char*>(data), size);
    }
};

std::vector<std::string_view> steps(std::string_view path)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > start)
            out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

std::string nodeXml(pugi::xml_node node)
{
    StringWriter w;
    if (node.type() == pugi::node_document) {
        bool first = true;
        for (auto child : node.children()) {
            if (!first)
                w.text += "\r\n";
            first = false;
            child.print(w, "", formatOptions, pugi::encoding_utf8);
        }
        return w.text;
    }
    node.print(w, "", formatOptions, pugi::encoding_utf8);
    return w.text;
}

// The line (from 1) of a place in a text, counting CR LF, LF and a lone CR as one line end each.
int lineAt(std::string_view text, std::size_t at)
{
    int line = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

Fault notInEncoding(std::string encoding, int line)
{
    return {FaultKind::NotInEncoding, line, std::move(encoding)};
}

// The length of the UTF-8 sequence at `at`, or 0 when it is not a valid one (an overlong form, a
// surrogate, a code point beyond U+10FFFF or a sequence cut short).
std::size_t utf8Length(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    if (b < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + n > s.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return n;
}

// Where the first byte that is not valid UTF-8 lies, or npos.
std::size_t firstInvalidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        if (n == 0)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

Fault fromUtf16(std::string_view bytes, bool bigEndian, std::string& out)
{
    const auto unit = [&](std::size_t i) {
        const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
        return char16_t(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    };
    const auto fault = [&] { return notInEncoding("UTF-16", lineAt(out, out.size())); };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF)
            return fault();
        if (u < 0xD800 || u > 0xDBFF) {
            appendUtf8(out, u);
            continue;
        }
        if (i + 3 >= bytes.size())
            return fault();
        const char16_t next = unit(i + 2);
        if (next < 0xDC00 || next > 0xDFFF)
            return fault();
        appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(next) - 0xDC00));
        i += 2;
    }
    if (i < bytes.size())
        return fault(); // half a character at the end
    return {};
}

std::string lowerCase(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of `encoding` in a declaration at the very start of 8-bit text; empty when it names none.
std::string declaredEncoding(std::string_view text)
{
    if (text.substr(0, 5) != "<?xml")
        return {};
    const std::size_t end = text.find("?>");
    const std::string_view decl = text.substr(5, end == std::string_view::npos ? text.size() : end - 5);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t i = 0;
    while (i < decl.size()) {
        while (i < decl.size() && blank(decl[i]))
            ++i;
        const std::size_t nameStart = i;
        while (i < decl.size() && std::isalpha(static_cast<unsigned char>(decl[i])))
            ++i;
        const std::string_view name = decl.substr(nameStart, i - nameStart);
        while (i < decl.size() && blank(decl[i]))
            ++i;
        if (name.empty() || i >= decl.size() || decl[i] != '=')
            return {};
        ++i;
        while (i < decl.size() && blank(decl[i]))
            ++i;
        if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
            return {};
        const std::size_t close = decl.find(decl[i], i + 1);
        if (close == std::string_view::npos)
            return {};
        if (name == "encoding")
            return std::string(decl.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    return {};
}

bool isWindows1252Name(const std::string& key)
{
    return key == "windows-1252" || key == "cp1252" || key == "x-cp1252" || key == "iso-8859-1" ||
           key == "iso8859-1" || key == "iso_8859-1" || key == "latin1" || key == "latin-1";
}

bool isLatin9Name(const std::string& key)
{
    return key == "iso-8859-15" || key == "iso8859-15" || key == "iso_8859-15" || key == "latin-9" ||
           key == "latin9";
}

// The first byte that stands for no character of the named encoding, as its fault; none when every
// byte stands for one.
template <class Undefined>
Fault firstUndefined(std::string_view bytes, const std::string& name, Undefined undefined)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (undefined(static_cast<unsigned char>(bytes[i])))
            return notInEncoding(name, lineAt(bytes, i));
    return {};
}

// The bytes of a file as UTF-8 text, by its byte-order mark, a declaration in UTF-16 at its start
// ("<?" in two bytes a character) or the encoding its declaration names.
Fault decoded(std::string_view bytes, std::string& out)
{
    out.clear();
    const auto startsWith = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    // A byte-order mark tells the encoding, whatever a declaration says. UTF-32's little-endian mark
    // begins with UTF-16's.
    if (startsWith(std::string_view("\xFF\xFE\0\0", 4)) || startsWith(std::string_view("\0\0\xFE\xFF", 4)))
        return {FaultKind::UnknownEncoding, 0, "UTF-32"};
    const bool markedUtf8 = startsWith("\xEF\xBB\xBF");
    if (markedUtf8)
        bytes.remove_prefix(3);
    else if (startsWith("\xFF\xFE"))
        return fromUtf16(bytes.substr(2), false, out);
    else if (startsWith("\xFE\xFF"))
        return fromUtf16(bytes.substr(2), true, out);
    else if (startsWith(std::string_view("<\0?\0", 4)))
        return fromUtf16(bytes, false, out);
    else if (startsWith(std::string_view("\0<\0?", 4)))
        return fromUtf16(bytes, true, out);
    else if (const char* wide = wideEncoding(bytes)) {
        // UTF-16 is read by its mark or its declaration; without either the file says nothing of it.
        if (std::string_view(wide) == "UTF-32")
            return {FaultKind::UnknownEncoding, 0, wide};
        return {FaultKind::UnmarkedEncoding, 0, wide};
    } else if (const std::string name = declaredEncoding(bytes); !name.empty()) {
        const std::string key = lowerCase(name);
        if (isWindows1252Name(key)) {
            // The five bytes the code page leaves undefined stand for no character.
            if (Fault f = firstUndefined(bytes, name, [](unsigned char b) {
                    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
                }))
                return f;
            out = fromWin1252(bytes);
            return {};
        }
        if (isLatin9Name(key)) {
            // Its 0x80 to 0x9F are control characters, no letters or signs: such a byte is more
            // likely a Windows-1252 letter than what the file says.
            if (Fault f = firstUndefined(bytes, name, [](unsigned char b) { return b >= 0x80 && b <= 0x9F; }))
                return f;
            out = fromLatin9(bytes);
            return {};
        }
        if (key == "us-ascii" || key == "ascii") {
            if (Fault f = firstUndefined(bytes, name, [](unsigned char b) { return b >= 0x80; }))
                return f;
        } else if (key.starts_with("utf-16") || key.starts_with("ucs-2")) {
            // It names UTF-16 but its characters are one byte each.
            return notInEncoding(name, 1);
        } else if (key != "utf-8" && key != "utf8") {
            return {FaultKind::UnknownEncoding, 0, name};
        }
    }
    if (const std::size_t bad = firstInvalidUtf8(bytes); bad != std::string_view::npos) {
        // Named as it was read: a mark says UTF-8 whatever the declaration names.
        const std::string name = markedUtf8 ? std::string() : declaredEncoding(bytes);
        return notInEncoding(name.empty() ? "UTF-8" : name, lineAt(bytes, bad));
    }
    out.assign(bytes);
    return {};
}

// A character reference may name what no text can hold (a surrogate, a code point beyond U+10FFFF).
// False, with the line of the first node whose name, text or attribute is not valid UTF-8 (0 when its
// place is not known), when there is one.
bool allValidUtf8(pugi::xml_node root, std::string_view text, int& line)
{
    const auto valid = [](const char* s) { return firstInvalidUtf8(s) == std::string_view::npos; };
    for (pugi::xml_node n = root.first_child(); n;) {
        bool ok = valid(n.name()) && valid(n.value());
        for (pugi::xml_attribute a = n.first_attribute(); ok && a; a = a.next_attribute())
            ok = valid(a.name()) && valid(a.value());
        if (!ok) {
            const std::ptrdiff_t at = n.offset_debug();
            line = at < 0 ? 0 : lineAt(text, std::size_t(at));
            return false;
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != root)
            n = n.parent();
        if (!n || n == root)
            break;
        n = n.next_sibling();
    }
    return true;
}

} // namespace

XmlReadFault parseXmlBytes(pugi::xml_document& doc, std::string_view bytes, unsigned options)
{
    doc.reset();
    std::string text;
    if (Fault f = decoded(bytes, text))
        return f;
    const auto result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result || !doc.document_element()) {
        // A file without any element (empty, or text only) has no line to point at.
        const bool noElement = !result ? result.status == pugi::status_no_document_element : true;
        doc.reset();
        return {FaultKind::NotXml, noElement ? 0 : lineAt(text, std::size_t(result.offset)), {}};
    }
    if (int line = 0; !allValidUtf8(doc, text, line)) {
        doc.reset();
        return {FaultKind::NotXml, line, {}};
    }
    // The text in memory is UTF-8 now, whatever the file was in.
    for (pugi::xml_node child : doc.children()) {
        if (child.type() != pugi::node_declaration)
            continue;
        pugi::xml_attribute encoding = child.attribute("encoding");
        if (encoding && lowerCase(encoding.value()) != "utf-8")
            encoding.set_value("UTF-8");
    }
    return {};
}

std::vector<XmlNode> XmlNode::childNodes() const
{
    std::vector<XmlNode> out;
    for (auto c : node_.children())
        out.emplace_back(c);
    return out;
}

std::vector<XmlNode> XmlNode::selectNodes(std::string_view path) const
{
    std::vector<pugi::xml_node> current{node_};
    if (!path.empty() && path.front() == '/')
        current = {node_.root()};
    for (auto step : steps(path)) {
        std::vector<pugi::xml_node> next;
        for (auto n : current) {
            if (step == ".") {
                next.push_back(n);
            } else if (step == "..") {
                if (n.parent())
                    next.push_back(n.parent());
            } else {
                for (auto c : n.children())
                    if (c.type() == pugi::node_element && (step == "*" || step == c.name()))
                        next.push_back(c);
            }
        }
        current = std::move(next);
    }
    std::vector<XmlNode> out;
    for (auto n : current)
        if (n)
            out.emplace_back(n);
    return out;
}

XmlNode XmlNode::selectSingleNode(std::string_view path) const
{
    auto all = selectNodes(path);
    return all.empty() ? XmlNode() : all.front();
}

std::optional<std::string> XmlNode::getAttribute(std::string_view name) const
{
    auto a = node_.attribute(std::string(name).c_str());
    if (!a)
        return std::nullopt;
    return std::string(a.value());
}

void XmlNode::setAttribute(std::string_view name, std::string_view value)
{
    const std::string n(name);
    auto a = node_.attribute(n.c_str());
    if (!a)
        a = node_.append_attribute(n.c_str());
    a.set_value(std::string(value).c_str());
}

void XmlNode::setAttribute(std::string_view name, int value)
{
    setAttribute(name, std::to_string(value));
}
void XmlNode::setAttribute(std::string_view name, float value)
{
    setAttribute(name, singleText(value));
}
void XmlNode::setAttribute(std::string_view name, double value)
{
    setAttribute(name, doubleText(value));
}
void XmlNode::setAttribute(std::string_view name, bool value)
{
    setAttribute(name, value ? "-1" : "0");
}

void XmlNode::removeAttribute(std::string_view name)
{
    node_.remove_attribute(std::string(name).c_str());
}

std::string XmlNode::text() const
{
    if (node_.type() == pugi::node_pcdata || node_.type() == pugi::node_cdata)
        return node_.value();
    std::string out;
    for (auto n = node_.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
        // Depth first, in document order, without leaving this node.
        if (n.first_child()) {
            n = n.first_child();
        } else {
            while (n && !n.next_sibling() && n != node_)
                n = n.parent();
            if (!n || n == node_)
                break;
            n = n.next_sibling();
        }
    }
    return out;
}

void XmlNode::setText(std::string_view text)
{
    if (isText()) {
        node_.set_value(std::string(text).c_str());
        return;
    }
    while (node_.first_child())
        node_.remove_child(node_.first_child());
    if (!text.empty())
        node_.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

std::string XmlNode::xml() const
{
    return node_ ? nodeXml(node_) : std::string();
}

XmlNode XmlNode::appendElement(std::string_view name)
{
    return XmlNode(node_.append_child(std::string(name).c_str()));
}

XmlNode XmlNode::appendText(std::string_view text)
{
    auto t = node_.append_child(pugi::node_pcdata);
    t.set_value(std::string(text).c_str());
    return XmlNode(t);
}

XmlNode XmlNode::appendComment(std::string_view text)
{
    auto c = node_.append_child(pugi::node_comment);
    c.set_value(std::string(text).c_str());
    return XmlNode(c);
}

void XmlNode::removeChild(const XmlNode& child)
{
    node_.remove_child(child.node_);
}

bool XmlDocument::loadXml(std::string_view text)
{
    fault_ = parseXmlBytes(doc_, text, parseOptions);
    return !fault_;
}

bool XmlDocument::load(const std::string& path)
{
    doc_.reset();
    std::string bytes;
    if (path.empty() || readFileBytes(path, bytes)) {
        fault_ = {XmlReadFault::Kind::CannotRead, 0, {}};
        return false;
    }
    return loadXml(bytes);
}

bool XmlDocument::save(const std::string& path)
{
    saveError_ = writeFileBytes(path, xml());
    return !saveError_;
}

void XmlDocument::appendDeclaration()
{
    auto decl = doc_.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
}

std::string XmlDocument::xml() const
{
    return nodeXml(doc_);
}

} // namespace platform
