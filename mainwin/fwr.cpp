#include "fmmain.h"
#include "fwrapplication.h"
#include "handpointcursor.h"

int main(int argc, char *argv[])
{
    TFwrApplication app(argc, argv);
    installHandPointCursor();
    TfmMain fmMain;
    fmMain.show();
    return app.exec();
}
