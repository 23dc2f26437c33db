// modLanguage.h --- translation of a window's or user control's texts from its translation file.
#pragma once

#include "platform/FormRuntime.h"
#include "settings/modLanguageCore.h"

#include <string>

class QWidget;

// Translates a window when it loads: its caption and the captions and tooltips of its controls by
// their name prefix, from translDir + the window's name + ".xml". Language 0 outside the refresh
// mode (langCount below 0) leaves the built-in texts without opening a file; in the refresh mode
// the file is created or updated and saved.
void TranslateForm(QWidget* window, const platform::Controls& controls, const std::string& translDir,
                   int langCount, int language);
// The same for a user control: its controls and its own name, without a window caption.
void TranslateForm(const platform::Controls& controls, const QString& name, const std::string& translDir,
                   int langCount, int language);

// The same with the program's settings (translation folder, language count, active language).
void TranslateForm(QWidget* window, const platform::Controls& controls);
void TranslateForm(const platform::Controls& controls, const QString& name);

// A control whose name does not begin with its kind (a label named "Label1") is translated as a
// control of `kind` ("LBL"): its caption and tooltip, under its own name.
void setTranslationKind(QObject* control, const QString& kind);

// Qt's own texts (the buttons of message boxes and file dialogs) follow the program's language, not
// the system's: the toolkit's Dutch for language 0 (Nederlands), its built-in English for any other.
void SetToolkitLanguage(int language);

// Translates one control's tooltip (or a tab's, keyed by its tab strip) when it is not blank.
void TranslateToolTip(QObject* control, TranslationFile& file, int language, int langCount, int index);
