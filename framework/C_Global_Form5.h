#pragma once
// The base window of the module's simple windows: the white toolbar strip on
// top and the client area below it.

#include "ModuleForm.h"
#include "ToolbarStrip.h"

class TF_Global_Form5 : public framework::ModuleForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    framework::ToolbarStrip *Panel_ToolBar;
    QWidget *Panel_Separator_1;

    // Where a descendant lays out its own controls.
    QWidget *clientArea() const { return m_client; }
    QWidget *toolBar() const { return Panel_ToolBar->toolBar(); }

private:
    QWidget *m_client;
};
