// The program's entry: creates the three forms and runs the message loop.
#include "forms/About.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "platform/ui/Application.h"

int main()
{
    try {
        Application.Initialize();
        Application.CreateForm(Form1);
        Application.CreateForm(AboutBox);
        Application.CreateForm(OKThresholdDlg);
        Application.Run();
    } catch (const Exception& exception) {
        Application.ShowException(exception);
    } catch (...) {
        Application.ShowException(Exception(""));
    }
    return 0;
}
