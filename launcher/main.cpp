// Entry point of pyhost; the interpreter hand-over arrives with the launcher itself.
#include <cstdio>

int main()
{
    std::fputs("pyhost: no interpreter is built in yet.\n", stderr);
    return -1;
}
