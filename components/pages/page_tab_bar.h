#pragma once
// The tab bar of a page control: Qt draws it unless the control has a tab painter, in which
// case each visible tab is drawn by the control. The page its keys, wheel and shortcuts choose
// is shown only when the control allows the change.

#include <QTabBar>

class TWkPageControl;

class TWkPageTabBar final : public QTabBar {
public:
    explicit TWkPageTabBar(TWkPageControl& owner);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The control is the bar's Qt parent and so outlives it.
    TWkPageControl& owner_;
};
