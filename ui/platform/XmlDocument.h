// XmlDocument.h --- the one XML document model of the program: load keeping whitespace text nodes,
// first-match path lookup, and save as UTF-8 through a temporary file.
#pragma once

#include "platform/TextFile.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A node of a document, or none (isNull). A light handle: copies refer to the same node, which lives
// as long as its document.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : node_(node) {}

    bool isNull() const { return !node_; }
    explicit operator bool() const { return bool(node_); }
    bool operator==(const XmlNode& other) const { return node_ == other.node_; }

    bool isElement() const { return node_.type() == pugi::node_element; }
    bool isText() const { return node_.type() == pugi::node_pcdata || node_.type() == pugi::node_cdata; }
    // The element's name ("" for text nodes and the document).
    std::string name() const { return node_.name(); }

    // Every child node (elements, text, comments) in order.
    std::vector<XmlNode> childNodes() const;
    bool hasChildNodes() const { return bool(node_.first_child()); }
    XmlNode parent() const { return XmlNode(node_.parent()); }

    // The first node, or all nodes in document order, that a path names: "/a/b" from the document,
    // "a" or "a/b" among the child elements, "./a" the same; "." the node itself, ".." its parent,
    // "*" any element. Names match exactly, letter case included.
    XmlNode selectSingleNode(std::string_view path) const;
    std::vector<XmlNode> selectNodes(std::string_view path) const;

    // An attribute's text, or nothing when it is missing.
    std::optional<std::string> getAttribute(std::string_view name) const;
    // Sets an attribute (added at the end when new). Numbers follow the file rules: integers in
    // digits, a 32-bit float with at most 7 and a 64-bit float (also a date) with at most 15
    // significant digits and "." as separator, booleans "-1" and "0".
    void setAttribute(std::string_view name, std::string_view value);
    void setAttribute(std::string_view name, const char* value)
    {
        setAttribute(name, std::string_view(value));
    }
    void setAttribute(std::string_view name, const std::string& value)
    {
        setAttribute(name, std::string_view(value));
    }
    void setAttribute(std::string_view name, int value);
    void setAttribute(std::string_view name, float value);
    void setAttribute(std::string_view name, double value);
    void setAttribute(std::string_view name, bool value);
    void removeAttribute(std::string_view name);

    // The concatenated text of the node and its descendants; writing replaces every child by one text
    // node (none for an empty text).
    std::string text() const;
    void setText(std::string_view text);

    // The node and its descendants as XML text, exactly as save writes them.
    std::string xml() const;

    // Adds at the end of the children a new element, text node or comment and returns it.
    XmlNode appendElement(std::string_view name);
    XmlNode appendText(std::string_view text);
    XmlNode appendComment(std::string_view text);
    void removeChild(const XmlNode& child);

    pugi::xml_node pugi() const { return node_; }

private:
    pugi::xml_node node_;
};

// Why bytes could not be read as a document: a kind and where, for the caller to word in the person's
// language.
struct XmlReadFault {
    enum class Kind {
        None,             // read
        CannotRead,       // no file name, no such file, or the system gave no bytes
        NotXml,           // not a complete, well-formed document
        UnknownEncoding,  // an encoding the program does not read, as the declaration names it or
                          // as the bytes show it (UTF-32)
        NotInEncoding,    // bytes that are not valid in the encoding the file is in
        UnmarkedEncoding, // UTF-16 with neither a byte-order mark nor a declaration at its start
    };
    Kind kind = Kind::None;
    int line = 0;         // the line (from 1) the fault lies on; 0 where it lies on none
    std::string encoding; // the file's encoding, for the encoding faults: as its byte-order mark or
                          // its bytes show it, else as its declaration names it

    explicit operator bool() const { return kind != Kind::None; }
};

// Parses the bytes of an XML file into `doc` with the pugixml `options`. Reads UTF-8 (with or without
// a byte-order mark); UTF-16 by its byte-order mark, or without one by a declaration at its very start
// ("<?" in two bytes a character); a declared windows-1252 or ISO-8859-1, both read as windows-1252 as
// Windows writes them; and a declared ISO-8859-15 by its own table. Refused, with the encoding named:
// UTF-32 (found by its byte-order mark or its zero bytes), UTF-16 with neither mark nor declaration,
// other declared encodings, and bytes that are not valid in the file's encoding. The document in
// memory is UTF-8 and a declaration read names UTF-8. On a fault `doc` is empty.
XmlReadFault parseXmlBytes(pugi::xml_document& doc, std::string_view bytes, unsigned options);

// A whole document. Not copyable; every document is made, used and dropped within one task.
class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Loads a file, keeping whitespace text nodes and line ends as they stand, with no document type
    // processing and no external entities, in the encodings parseXmlBytes reads. False (and an empty
    // document) for a missing file, an empty path, or bytes that are not a well-formed document in an
    // encoding read; fault() then says why and where.
    bool load(const std::string& path);
    bool loadXml(std::string_view text);

    // Writes the document as UTF-8 through a temporary file; false (and saveError(), what failed) when
    // it cannot. The declaration is written as appendDeclaration made it or as it was read,
    // top-level nodes separated by CR LF.
    bool save(const std::string& path);

    // Adds the declaration <?xml version="1.0"?> as the next top-level node.
    void appendDeclaration();

    // The document node: select from it with "/name" paths, append the root element to it.
    XmlNode node() const { return XmlNode(doc_); }
    XmlNode documentElement() const { return XmlNode(doc_.document_element()); }
    std::string xml() const;
    const XmlReadFault& fault() const { return fault_; }
    const std::optional<FileError>& saveError() const { return saveError_; }

private:
    pugi::xml_document doc_;
    XmlReadFault fault_;
    std::optional<FileError> saveError_;
};

} // namespace platform
