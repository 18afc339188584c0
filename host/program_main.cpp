// The program itself is in App's library, which exports nothing else: the dynamic linker then has
// none of the library's own names to look up or to keep resident when the program starts.

#include "host/host_main.h"

int main(int argc, char** argv)
{
    return varnel::host::runProgram(argc, argv);
}
