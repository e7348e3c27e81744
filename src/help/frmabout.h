#pragma once

#include "platform/widgets/form.h"

class QPushButton;

namespace platform {
class Frame;
class Label;
class PictureBox;
} // namespace platform

// The About box: the program's name and version, the maker's logo and name,
// a credit line and a copyright line. Loaded afresh at each opening; only its
// OK button closes it.
class FrmAbout : public platform::Form
{
    Q_OBJECT

public:
    explicit FrmAbout(QWidget *parent = nullptr);

protected:
    void Form_Load() override;

private:
    void createControls();
    void arrangeTabOrder();
    void connectEvents();

    void cmdOK_Click();

    platform::Frame *fraCredit;
    platform::Label *lblCredit;
    QPushButton *cmdOK;
    platform::PictureBox *picLogo;
    platform::Label *lblCopyright;
    platform::Label *lblMaker;
};
