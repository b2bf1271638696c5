// The core's functions as the page's script calls them: each binding file lists its own
// (a name and a function of plain parameters), and the module's three exports take one
// call at a time as JSON, `[name, argument...]`, and give its answer back as JSON.
#pragma once

#include "ScriptValue.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

using ScriptCallBody = ScriptValue (*)(const ScriptValue& arguments);

struct ScriptCall {
    std::string_view name;
    ScriptCallBody body;
};

// A binding file's calls, taken into the module's list as the module starts.
struct ScriptCallList {
    ScriptCallList(std::initializer_list<ScriptCall> calls);
};

namespace script_calls_detail {

template <typename Result, typename... Parameters, std::size_t... Index>
ScriptValue CallWith(Result (*function)(Parameters...), const ScriptValue& arguments,
                     std::index_sequence<Index...>)
{
    return function(arguments[Index].template as<std::remove_cvref_t<Parameters>>()...);
}

}  // namespace script_calls_detail

// The module's exports, which the page's script calls: room for a request of `bytes` bytes
// (the script writes it there as UTF-8 JSON), its answer's length once answered, and where
// the answer is (printable ASCII JSON).
extern "C" {
char* PageRequestRoom(std::size_t bytes);
std::size_t PageCall();
const char* PageAnswer();
}

// The body that takes a call's arguments, in order, as the function's parameters.
template <auto Function>
ScriptValue CalledWithArguments(const ScriptValue& arguments)
{
    return [&]<typename Result, typename... Parameters>(Result (*function)(Parameters...)) {
        return script_calls_detail::CallWith(function, arguments, std::index_sequence_for<Parameters...>{});
    }(Function);
}
