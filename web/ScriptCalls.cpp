// The module's list of calls and the exports the page's script calls them through. A call
// the module cannot take (an unknown name, a request that is not JSON, an argument not of
// its parameter's kind) answers {"error": why}, which the page words. The module is built
// without exception support: nothing in it throws but an allocation that fails, which
// stops the whole module (the page then says the core failed and asks it nothing more).
#include "ScriptCalls.h"

#include <optional>
#include <string>
#include <vector>

// The module exports each by its own name; a native build (the tests) links them as usual.
#ifdef __wasm__
#define EXPORTED_AS(name) __attribute__((export_name(name)))
#else
#define EXPORTED_AS(name)
#endif

namespace {

std::vector<ScriptCall>& Calls()
{
    static std::vector<ScriptCall> calls;
    return calls;
}

std::string& Request()
{
    static std::string request;
    return request;
}

std::string& Answer()
{
    static std::string answer;
    return answer;
}

ScriptValue Failure(const char* why)
{
    ScriptValue failure = ScriptValue::object();
    failure.set("error", why);
    return failure;
}

ScriptValue Answered(std::string_view request)
{
    const std::optional<ScriptValue> call = ScriptValue::fromJson(request);
    if (!call || !call->isArray()) return Failure("the request is not a list in JSON");
    ScriptValue::conversionRefused();
    const std::string name = (*call)[0].as<std::string>();
    ScriptValue arguments = ScriptValue::array();
    for (std::size_t index = 1; index < call->length(); ++index) arguments.push((*call)[index]);
    for (const ScriptCall& known : Calls()) {
        if (known.name != name) continue;
        ScriptValue answer = known.body(arguments);
        // An argument that was not of its kind: what the call answered rests on an empty one.
        return ScriptValue::conversionRefused() ? Failure("an argument is not of its kind") : answer;
    }
    return Failure("no such call");
}

}  // namespace

ScriptCallList::ScriptCallList(std::initializer_list<ScriptCall> calls)
{
    Calls().insert(Calls().end(), calls.begin(), calls.end());
}

extern "C" {

EXPORTED_AS("PageRequestRoom") char* PageRequestRoom(std::size_t bytes)
{
    Request().resize(bytes);
    return Request().data();
}

EXPORTED_AS("PageCall") std::size_t PageCall()
{
    Answer() = Answered(Request()).json();
    return Answer().size();
}

EXPORTED_AS("PageAnswer") const char* PageAnswer() { return Answer().data(); }

}
