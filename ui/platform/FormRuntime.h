// FormRuntime.h --- the window runtime over Qt Widgets: named controls and control arrays,
// twip geometry, captions, Tag, Windows colours, code-set events and focus handling.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QRadioButton>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

class QLabel;
class QPushButton;

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;

namespace platform {

// ---- Twips -------------------------------------------------------------------------------------

// Twips per screen pixel (15 at 96 dpi). Fixed at 15 unless a test or the start-up changes it.
int twipsPerPixel();
void setTwipsPerPixel(int twips);
int pixelsFromTwips(double twips);
double twipsFromPixels(int pixels);

// Geometry of a control or window in twips. A value set is read back exactly as long as the
// pixel geometry has not been changed by other means since (a move by layout, a resize).
void setTwipsGeometry(QWidget* w, double left, double top, double width, double height);
void setTwipsLeft(QWidget* w, double left);
void setTwipsTop(QWidget* w, double top);
void setTwipsWidth(QWidget* w, double width);
void setTwipsHeight(QWidget* w, double height);
double twipsLeft(const QWidget* w);
double twipsTop(const QWidget* w);
double twipsWidth(const QWidget* w);
double twipsHeight(const QWidget* w);

// The windows' small text, the 8.25-point MS Sans Serif the twip places are laid out for: 11 pixels
// at 96 dpi, in a font of the same widths (Arial's) where MS Sans Serif is not installed, so that a
// text fits the place its window gives it.
QFont programFont(bool bold = false);

// ---- Windows colour values ---------------------------------------------------------------------

// A Windows colour value: red + 256 * green + 65536 * blue, or 0x80000000 + index for a
// system colour (2 active title bar, 5 window background, 8 window text, 15 button face, ...).
using WinColor = std::uint32_t;
constexpr WinColor colorWhite = 16777215;
constexpr WinColor colorYellow = 65535;
constexpr WinColor colorBlack = 0;
constexpr WinColor sysColorActiveCaption = 0x80000002u;
constexpr WinColor sysColorWindow = 0x80000005u;
constexpr WinColor sysColorWindowText = 0x80000008u;
constexpr WinColor sysColorButtonFace = 0x8000000Fu;
constexpr WinColor sysColorButtonShadow = 0x80000010u;
constexpr WinColor sysColorButtonHighlight = 0x80000014u;

QColor qColorFromWin(WinColor value);
WinColor winColorFromQ(const QColor& color);

// Background and text colour of a control; read back as the value that was set.
void setBackColor(QWidget* w, WinColor value);
WinColor backColor(const QWidget* w);
void setForeColor(QWidget* w, WinColor value);
WinColor foreColor(const QWidget* w);

// ---- Common control properties -----------------------------------------------------------------

// Caption of a label, button, frame, menu item (QAction), menu or window; "&" marks the access
// key and is kept in what is read back. A control without a caption gives an empty text and
// ignores a new one; hasCaption tells which.
bool hasCaption(const QObject* control);
QString caption(const QObject* control);
void setCaption(QObject* control, const QString& text);

// Tooltip of a control or menu item. A control with a "CustomToolTipText" property (the
// validated input) is reached through that property instead.
QString toolTipText(const QObject* control);
void setToolTipText(QObject* control, const QString& text);

// Free text of the program's own attached to a control.
QString tag(const QObject* control);
void setTag(QObject* control, const QString& text);

// A caption in the symbol font: "é" shows as an up arrow and "ê" as a down arrow; caption() reads
// back the text as set (a translation keeps working on it).
void setSymbolFont(QObject* control);

// The help topic of a control or window: 0 for none.
int helpContextId(const QObject* control);
void setHelpContextId(QObject* control, int id);
// The help topic F1 opens from a control: the first id from the control up to its own window;
// 0 when none has one.
int helpContextFor(const QWidget* control);
// The window a control belongs to: its top-level window, or the nearest Form laid over another
// window as a child, which counts as a window of its own.
QWidget* ownWindow(const QWidget* control);

// Index of a control within its control array; -1 when it is not part of one.
int controlIndex(const QObject* control);

// The control's own visible flag (true also while its window is not shown yet).
bool isShown(const QObject* control);
void setShown(QObject* control, bool visible);
bool isEnabled(const QObject* control);
void setEnabled(QObject* control, bool enabled);

// Check state of a check box: 0 unchecked, 1 checked, 2 grayed.
int checkValue(const QCheckBox* box);
void setCheckValue(QCheckBox* box, int value);

// Item data of a combo box entry (0 when none was set).
std::int32_t itemData(const QComboBox* combo, int index);
void setItemData(QComboBox* combo, int index, std::int32_t value);
// Adds an item at the end (or at index) and returns its position.
int addItem(QComboBox* combo, const QString& text, int index = -1);

// Entries of a list box: text, item data and, in a list with check boxes, the check state.
int addListItem(QListWidget* list, const QString& text, bool checkBox = false);
std::int32_t listItemData(const QListWidget* list, int index);
void setListItemData(QListWidget* list, int index, std::int32_t value);
bool listChecked(const QListWidget* list, int index);
// Raises the list's item-check handler as a click on the box does.
void setListChecked(QListWidget* list, int index, bool checked);

// ---- Events raised alike by the user and by code -----------------------------------------------

// Click of a check box (its value changed), an option button (it became selected), a command
// button (pressed), a combo box (an entry became selected) or a menu item (chosen).
void onClick(QCheckBox* box, std::function<void()> handler);
void onClickOption(QAbstractButton* option, std::function<void()> handler);
void onClickButton(QAbstractButton* button, std::function<void()> handler);
void onClick(QComboBox* combo, std::function<void()> handler);
void onClick(QAction* item, std::function<void()> handler);
void onClick(QListWidget* list, std::function<void()> handler);
// Change of a text box or an editable combo's text.
void onChange(QLineEdit* box, std::function<void()> handler);
// Key down in a combo box before the box handles it: the key code (the old platform's codes: 37
// Left, 38 Up, 39 Right, 40 Down, 13 Enter, ...) and the shift state (1 Shift, 2 Ctrl, 4 Alt). A
// handler that sets the code to 0 keeps the key from the box.
void onKeyDown(QComboBox* combo, std::function<void(int& keyCode, int shift)> handler);
// The old platform's code of a key (65 for A, 112 for F1, ...); 0 for a key it has no code for.
int keyCode(int qtKey);
// A list box entry's check box changed: the entry's position.
void onItemCheck(QListWidget* list, std::function<void(int item)> handler);

// Why the focus left: with Tab, with Shift+Tab or otherwise.
enum class LeaveKey { Other, Tab, ShiftTab };

// Lost and got focus of a control. The lost-focus handler gets the key that moved the focus; while
// it runs the program's keyboard state shows Tab (and Shift) down accordingly. Another program or a
// popup menu taking the focus and giving it back is neither. A window hidden or destroyed reports no
// lost or got focus.
void onLostFocus(QWidget* w, std::function<void(LeaveKey)> handler);
void onGotFocus(QWidget* w, std::function<void()> handler);
// Puts the focus back in the control once the focus change under way has finished: from a lost-focus
// handler that refuses to let it go. Its coming back is a got focus of the control, also when it comes
// with the activation of the control's window, which a message box shown meanwhile had taken.
void keepFocus(QWidget* w);
// From keepFocus until the focus has been put back (or the control could not take it).
bool keepingFocus(const QWidget* w);

// ---- Option buttons ------------------------------------------------------------------------------

// The option button of the windows (what Form::addControl<QRadioButton> and a loaded element of an
// option array are made as): a click selects it and never clears it, whether it stands alone in its
// container or with others. Only the program clears one, with setChecked(false).
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override;
};

// The check box of the windows (what Form::addControl<QCheckBox> and a loaded element of a check box
// array are made as): a click checks it when it is unchecked or greyed and unchecks it when it is
// checked. Only the program makes one greyed, with setCheckValue.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

// ---- Controls of a window by name and index ----------------------------------------------------

// The control collection of a window: every control by name and, for arrays, by (name, index),
// in the order in which the window added them. Names compare in any letter case.
class Controls {
public:
    Controls() = default;
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // Registers a control (a widget, a menu item or a menu's action) under its name; with an
    // index 0 or more as an element of the array of that name.
    void add(QObject* control, const QString& name, int index = -1);
    // The control, or nullptr.
    QObject* find(const QString& name, int index = -1) const;
    template <class T> T* get(const QString& name, int index = -1) const
    {
        return qobject_cast<T*>(find(name, index));
    }
    // Every live control in collection order.
    std::vector<QObject*> all() const;
    // The indexes of an array's present elements, ascending.
    std::vector<int> indexes(const QString& name) const;
    // The highest index of an array; -1 when it has no element.
    int ubound(const QString& name) const;

    // Creates element `index` of an array after the pattern of its lowest element: same kind,
    // parent, geometry, caption, tooltip, font, colours and enabled state; hidden, as a newly
    // loaded element is. A menu item is placed after the array's last item in its menu.
    // Returns nullptr when the array is unknown, the index is taken or the kind cannot be copied
    // and no factory was given for the array.
    QObject* load(const QString& name, int index);
    template <class T> T* load(const QString& name, int index) { return qobject_cast<T*>(load(name, index)); }
    // Makes the new elements of an array of user controls with this factory.
    void setFactory(const QString& name, std::function<QObject*(QObject* pattern)> factory);
    // Removes and deletes an element loaded at run time.
    void unload(const QString& name, int index);

private:
    struct Entry {
        QPointer<QObject> control;
        QString name;
        int index = -1;
    };
    std::vector<Entry> entries_;
    std::map<QString, std::function<QObject*(QObject*)>> factories_;
};

// ---- Windows -----------------------------------------------------------------------------------

// Base of the program's windows: a named window with its control collection, shown modal or
// modeless with an owner. The window's name is its object name (the translation file's name).
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const QString& name, QWidget* owner = nullptr);

    Controls& controls() { return controls_; }
    const Controls& controls() const { return controls_; }

    // Creates a control of type T on `parent` (the window itself when none) and registers it. An
    // option button (QRadioButton) is made as an OptionButton, a check box as a CheckBox.
    template <class T> T* addControl(const QString& name, QWidget* parent = nullptr, int index = -1)
    {
        using Made = std::conditional_t<std::is_same_v<T, QRadioButton>, OptionButton,
                                        std::conditional_t<std::is_same_v<T, QCheckBox>, CheckBox, T>>;
        T* w = new Made(parent ? parent : this);
        controls_.add(w, name, index);
        return w;
    }
    // A command button at its design place (twips). Enter presses none of the program's buttons: a
    // typed value is taken when its input is left.
    QPushButton* addButton(const QString& name, const QString& caption, double left, double top, double width,
                           double height);
    // A label of plain text on `parent` at its design place (twips).
    QLabel* addLabel(QWidget* parent, const QString& name, int index, const QString& caption, double left,
                     double top, double width, double height = 255);
    // A menu item registered as a control, appended to `menu`.
    QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, int index = -1);

    // Shows the window modally over its owner; returns when it closes.
    int showModal(QWidget* owner = nullptr);
    // Shows the window without blocking, owned by `owner` (it stays above it and closes with it).
    void showModeless(QWidget* owner);

private:
    Controls controls_;
};

// Places a window's outer rectangle in the middle of the work area of its screen (the primary
// screen when it has none).
void centreOnScreen(QWidget* window);

// Registers a menu item in a collection and appends it to its menu.
QAction* addMenuItem(Controls& controls, QMenu* menu, const QString& name, const QString& caption,
                     int index = -1);
// The check mark of a menu item. Only the program sets it: choosing the item does not change it.
bool menuChecked(const QAction* item);
void setMenuChecked(QAction* item, bool checked);
// Shows a popup menu at the mouse position and returns when it closes.
void popupMenu(QMenu* menu);
// Shows a popup menu with its top left corner at a point of the screen (pixels).
void popupMenu(QMenu* menu, const QPoint& screenPos);
// Shows a popup menu with its top left corner at (x, y) twips of `window`'s client area.
void popupMenu(QMenu* menu, const QWidget* window, double x, double y);
// For tests: while a hook is set, popup menus do not open; the hook gets the menu and its screen
// position and returns the entry to choose (nullptr for none), which is then triggered.
using PopupMenuHook = std::function<QAction*(QMenu* menu, const QPoint& screenPos)>;
void setPopupMenuHook(PopupMenuHook hook);

// ---- Window placement --------------------------------------------------------------------------

// A window's outer size, its frame and title bar included, in twips. Before the window is first
// shown its frame is not known and the outer size is the inner size.
double outerTwipsWidth(const QWidget* window);
double outerTwipsHeight(const QWidget* window);
void setOuterTwipsSize(QWidget* window, double width, double height);
// The work area of the window's screen (the screen without task bars), in twips.
QRectF workAreaTwips(const QWidget* window = nullptr);
// Moves a window so that its outer rectangle is centred on its owner's (on the screen, also for an
// owner that lies over another window as its child), or on the work area without an owner
// (centreOnScreen).
void centreWindow(QWidget* window, const QWidget* owner);
// Puts a control in front of the controls it overlaps, or a window in front of the others.
void bringToFront(QWidget* w);
// Lets the pending window events (painting, resizing, timers) run once; what the person typed
// or clicked stays queued for later.
void letEventsRun();

} // namespace platform
