// The application object's bookkeeping. The title is taken from the module's own path at
// start-up: the program carries no title string of its own.
#include "Application.h"

#include "ApplicationTitle.h"

#include <stdexcept>

namespace {
Application* g_current = nullptr;

std::wstring ModulePath(HINSTANCE instance)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(instance, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
}  // namespace

Application::Application() { g_current = this; }

Application::~Application() { g_current = nullptr; }

Application& Application::Current()
{
    if (g_current == nullptr) throw std::logic_error("no application object");
    return *g_current;
}

int Application::Run(HINSTANCE instance)
{
    m_instance = instance;
    m_title = std::wstring(ApplicationTitleOf(ModulePath(instance)));
    InitInstance();
    return 0;
}
