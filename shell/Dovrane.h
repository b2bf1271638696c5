// The application object: its start routine runs the setup window modally and ends the
// program when it closes.
#pragma once

#include "Application.h"

class CDovraneApp : public Application {
protected:
    BOOL InitInstance() override;
};
