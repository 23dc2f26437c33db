// modLanguageCore.h --- message formatting and the translation files of the windows (no toolkit).
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

// The message text with every "#" turned into CR LF, then every find1 replaced by repl1, then
// find2 by repl2, then find3 by repl3, stopping at the first empty placeholder.
std::string FormatMsgText(const std::string& text, const std::string& find1 = {}, const std::string& repl1 = {},
                          const std::string& find2 = {}, const std::string& repl2 = {},
                          const std::string& find3 = {}, const std::string& repl3 = {});

// One window's translation file: translDir + name + ".xml", with the root element named after the
// window and one entry per text, keyed by control name (and "_index"), typed by txt_type, holding
// the text per language in children lang_0, lang_1, ...
class TranslationFile {
public:
    // The file when it exists (an unreadable file gives a document without root); a new document
    // with declaration, comment and root when it does not exist and `create` is set; otherwise
    // an empty document.
    static TranslationFile open(const std::string& translDir, const std::string& name, bool create);

    // Whether the document has the window's root element; without one nothing is translated.
    bool hasRoot() const { return !root().empty(); }
    // Marks every entry as unused; those read again in this run lose the mark.
    void markAllUnused();

    // The text to show for one entry. langCount below 0 is normal use, 0 or more the refresh mode
    // that keeps langCount languages in the file. An index above 0 makes the key name_index.
    std::string GetTranslation(const std::string& key, const std::string& txtType, const std::string& builtIn,
                               int language, int langCount, int index);

    // Writes the document to its path through a temporary file; false when that fails.
    bool save() const;

    const std::string& path() const { return path_; }
    const pugi::xml_document& document() const { return *doc_; }

private:
    pugi::xml_node root() const;

    std::string path_;
    std::string name_;
    std::unique_ptr<pugi::xml_document> doc_ = std::make_unique<pugi::xml_document>();
};
