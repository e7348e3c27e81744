// Built with the compile options of every target in the tree, this holds the
// calls that _FORTIFY_SOURCE turns into checked ones: copies into a buffer of
// known size with a length known only at run time. Glossamer itself makes no
// such call, so its binary cannot show whether the option took effect; this
// one must. It is only inspected, never run.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    char buffer[16];
    const std::size_t length = std::size_t(argc) * 4;
    std::snprintf(buffer, length, "%s", argv[0]);
    std::memcpy(buffer, argv[0], length);
    return buffer[0] == '\0';
}
