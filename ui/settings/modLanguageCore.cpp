// modLanguageCore.cpp --- message formatting and the translation files of the windows (no toolkit).
#include "settings/modLanguageCore.h"

#include "platform/TextFile.h"
#include "platform/XmlDocument.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

namespace {

void replaceEvery(std::string& s, std::string_view find, std::string_view repl)
{
    // Left to right, without overlaps; the replaced text is not searched again.
    std::string out;
    size_t from = 0;
    for (size_t at = s.find(find); at != std::string::npos; at = s.find(find, from)) {
        out.append(s, from, at - from);
        out.append(repl);
        from = at + find.size();
    }
    out.append(s, from, std::string::npos);
    s = std::move(out);
}

std::string nowText()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32] = {};
    std::strftime(buf, sizeof buf, "%d-%m-%Y %H:%M:%S", &local);
    return buf;
}

} // namespace

std::string FormatMsgText(const std::string& text, const std::string& find1, const std::string& repl1,
                          const std::string& find2, const std::string& repl2, const std::string& find3,
                          const std::string& repl3)
{
    std::string s = text;
    replaceEvery(s, "#", "\r\n");
    if (find1.empty())
        return s;
    replaceEvery(s, find1, repl1);
    if (find2.empty())
        return s;
    replaceEvery(s, find2, repl2);
    if (find3.empty())
        return s;
    replaceEvery(s, find3, repl3);
    return s;
}

TranslationFile TranslationFile::open(const std::string& translDir, const std::string& name, bool create)
{
    TranslationFile f;
    f.name_ = name;
    f.path_ = translDir + name + ".xml";
    std::error_code ec;
    if (std::filesystem::exists(f.path_, ec)) {
        // Comments and the declaration are kept so that a refresh writes them back. A file that
        // cannot be read leaves the document empty: the window keeps its own texts.
        std::string bytes;
        if (!platform::readFileBytes(f.path_, bytes))
            platform::parseXmlBytes(*f.doc_, bytes,
                                    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
        return f;
    }
    if (create) {
        auto decl = f.doc_->append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        f.doc_->append_child(pugi::node_comment).set_value("Kavrel vertaal bestand, geen wijzigingen in aanbrengen!");
        auto root = f.doc_->append_child(name.c_str());
        root.append_attribute("last_refresh") = nowText().c_str();
    }
    return f;
}

pugi::xml_node TranslationFile::root() const
{
    const pugi::xml_node top = doc_->document_element();
    return (top && name_ == top.name()) ? top : pugi::xml_node();
}

void TranslationFile::markAllUnused()
{
    for (pugi::xml_node entry : root().children()) {
        if (entry.type() != pugi::node_element)
            continue;
        pugi::xml_attribute a = entry.attribute("unused");
        if (!a)
            a = entry.append_attribute("unused");
        a = "true";
    }
}

std::string TranslationFile::GetTranslation(const std::string& key, const std::string& txtType,
                                            const std::string& builtIn, int language, int langCount, int index)
{
    pugi::xml_node r = root();
    if (!r)
        return builtIn;
    const std::string k = index > 0 ? key + "_" + std::to_string(index) : key;

    pugi::xml_node entry;
    for (pugi::xml_node e = r.child(k.c_str()); e; e = e.next_sibling(k.c_str()))
        if (txtType == e.attribute("txt_type").value()) {
            entry = e;
            break;
        }
    if (entry)
        entry.remove_attribute("unused");
    else if (langCount != 0) {
        // Outside the refresh mode the new entry lives in memory only; the file is not saved.
        entry = r.append_child(k.c_str());
        entry.append_attribute("txt_type") = txtType.c_str();
    }

    std::string result;
    if (entry && langCount < 0) {
        const std::string lang = "lang_" + std::to_string(language);
        if (pugi::xml_node child = entry.child(lang.c_str()))
            result = child.text().get();
    } else if (entry) {
        for (int i = 0; i < langCount; ++i) {
            const std::string lang = "lang_" + std::to_string(i);
            pugi::xml_node child = entry.child(lang.c_str());
            if (!child) {
                entry.append_child(lang.c_str()).text().set(builtIn.c_str());
            } else if (i == language && !std::string(child.text().get()).empty()) {
                result = child.text().get();
            }
            // The built-in language always follows the window's own text.
            if (i == 0)
                entry.child("lang_0").text().set(builtIn.c_str());
        }
    }
    return result.empty() ? builtIn : result;
}

namespace {

// The file is read with its line ends made LF, so a carriage return of a text goes into it as a
// character reference, which reads back as itself. The writer's own line ends are LF, and a
// carriage return of an attribute it writes as a reference already.
struct CarriageReturnsKept : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override
    {
        for (const char c : std::string_view(static_cast<const char*>(data), size)) {
            if (c == '\r')
                text += "&#13;";
            else
                text += c;
        }
    }
};

} // namespace

bool TranslationFile::save() const
{
    CarriageReturnsKept out;
    doc_->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return !platform::writeFileBytes(path_, out.text);
}
