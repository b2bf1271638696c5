// Owners for the handles the program creates: one move-only template, told by a traits type
// what an empty handle is and how to give a handle back to the system.
#pragma once

#include <windows.h>

#include <utility>

template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : m_handle(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Traits::Empty(); }
    Handle release() noexcept { return std::exchange(m_handle, Traits::Empty()); }
    // The old handle is out of the owner before it is closed, so a close that calls back
    // into code using this owner (a hook removing itself) finds it empty.
    void reset(Handle handle = Traits::Empty()) noexcept
    {
        const Handle old = std::exchange(m_handle, handle);
        if (old != Traits::Empty()) Traits::Close(old);
    }

private:
    Handle m_handle = Traits::Empty();
};

struct FontTraits {
    using Handle = HFONT;
    static constexpr Handle Empty() noexcept { return nullptr; }
    static void Close(Handle font) noexcept { DeleteObject(font); }
};

struct HookTraits {
    using Handle = HHOOK;
    static constexpr Handle Empty() noexcept { return nullptr; }
    static void Close(Handle hook) noexcept { UnhookWindowsHookEx(hook); }
};

using FontOwner = UniqueHandle<FontTraits>;
using HookOwner = UniqueHandle<HookTraits>;
