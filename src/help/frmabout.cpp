#include "frmabout.h"

#include "platform/platform.h"

FrmAbout::FrmAbout(QWidget *parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Glossamer Version 1.0 for 95/NT"));
    setClientSize(6045, 4095);
}

void FrmAbout::Form_Load()
{
    setOuterTop(float(platform::screenHeight() - outerHeight()) / 2.0f);
    setOuterLeft(float(platform::screenWidth() - outerWidth()) / 2.0f);
}
