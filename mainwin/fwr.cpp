#include "fmmain.h"
#include "fwrapplication.h"

int main(int argc, char *argv[])
{
    TFwrApplication app(argc, argv);
    TfmMain fmMain;
    fmMain.show();
    return app.exec();
}
