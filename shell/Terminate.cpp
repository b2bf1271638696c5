// What happens if an exception escapes everything: the program ends at once, as the
// library's default handler would. Its default first describes the exception on the
// standard error stream, which a windowed program does not have, and that description
// brings the symbol demangler (about a fifth of the program's size) along; defining the
// handler here keeps it out.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
}  // namespace __gnu_cxx
