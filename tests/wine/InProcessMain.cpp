// The in-process window tests run inside an application object of their own, as the
// program's windows do: the layer takes the module instance and title from it.
#include "Application.h"

#include <gtest/gtest.h>

namespace {
class TestApplication : public Application {
public:
    int result = 1;

protected:
    BOOL InitInstance() override
    {
        result = RUN_ALL_TESTS();
        return FALSE;
    }
};
}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestApplication application;
    application.Run(GetModuleHandleW(nullptr));
    return application.result;
}
