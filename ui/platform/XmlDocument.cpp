// XmlDocument.cpp --- the XML document model over pugixml.
#include "platform/XmlDocument.h"

#include "platform/TextFile.h"
#include "platform/VbNumbers.h"

namespace platform {

namespace {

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

} // namespace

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
    doc_.reset();
    error_.clear();
    const auto result = doc_.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_auto);
    if (!result || !doc_.document_element()) {
        error_ = result ? "no root element"
                        : std::string(result.description()) + " at offset " + std::to_string(result.offset);
        doc_.reset();
        return false;
    }
    return true;
}

bool XmlDocument::load(const std::string& path)
{
    doc_.reset();
    std::string bytes;
    if (path.empty()) {
        error_ = "no file name";
        return false;
    }
    if (auto err = readFileBytes(path, bytes)) {
        error_ = err->text();
        return false;
    }
    if (!loadXml(bytes)) {
        error_ = path + ": " + error_;
        return false;
    }
    return true;
}

bool XmlDocument::save(const std::string& path)
{
    error_.clear();
    // The text is always written as UTF-8; a declaration read from a file in another encoding must
    // not go on naming that one.
    for (auto child : doc_.children()) {
        if (child.type() != pugi::node_declaration)
            continue;
        auto encoding = child.attribute("encoding");
        const std::string name = encoding.value();
        if (encoding && name != "UTF-8" && name != "utf-8")
            encoding.set_value("UTF-8");
    }
    if (auto err = writeFileBytes(path, xml())) {
        error_ = err->text();
        return false;
    }
    return true;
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
