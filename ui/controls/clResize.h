// clResize.h --- anchoring of a window's controls: each control registered with the shares of the
// window's growth that move and enlarge it, laid out again from its registered place on every resize.
#pragma once

#include "platform/Collection.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// One registered control. The factors are shares (0 to 1) of the window's growth; the four places
// are those at registration (for a line: Top the larger Y, Height the smaller Y, Left the smaller X,
// Width the larger X), the starting values of every layout, which a window may correct.
struct clResizeInfo {
    QPointer<QWidget> ctrl;
    double TopMove = 0;  // of the height growth, added to Top
    double LeftMove = 0; // of the width growth, added to Left
    double XMove = 0;    // of the width growth, added to Width
    double Ymove = 0;    // of the height growth, added to Height
    double Top = 0;      // twips
    double Left = 0;
    double Width = 0;
    double Height = 0;
};

class clResize {
public:
    clResize() = default;
    clResize(const clResize&) = delete;
    clResize& operator=(const clResize&) = delete;

    // The window whose size drives the layout; its present inner size becomes the base size.
    QWidget* Owner() const { return owner_; }
    void setOwner(QWidget* owner);
    double baseWidth() const { return baseWidth_; }
    double baseHeight() const { return baseHeight_; }

    // Registers a control under its name with the factors, each kept within 0 to 1. False when a
    // control of that name is registered already: the first registration stays.
    bool AddControl(QWidget* ctrl, double TopMove, double LeftMove = 0, double XMove = 0, double Ymove = 0);
    // Places every registered control for the owner's present size: its registered place plus its
    // shares of the growth beyond the base size (none in a direction in which the window is smaller).
    void OnResize();
    // A registration by the control's name (any letter case) or by its position from 1; nullptr
    // when there is none.
    clResizeInfo* Item(const QString& key) const;
    clResizeInfo* Item(int position) const;
    int Count() const { return registrations_.count(); }

private:
    QPointer<QWidget> owner_;
    double baseWidth_ = 0;
    double baseHeight_ = 0;
    platform::Collection<clResizeInfo> registrations_;
};
