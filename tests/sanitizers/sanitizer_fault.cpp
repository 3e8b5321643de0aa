// Commits one fault of the kind named by its argument and then ends normally; under the
// sanitizers the process must end with a failure before it gets there.
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (std::strcmp(argv[1], "undefined") == 0) {
        volatile int gross = INT_MAX - 2 + argc;  // INT_MAX with the argument given
        const int summe = gross + 1;              // signed overflow
        std::printf("%d\n", summe);
    } else if (std::strcmp(argv[1], "address") == 0) {
        std::vector<int> werte(argc);
        volatile int* p = werte.data();
        std::printf("%d\n", p[argc]);  // one past the end
    } else {
        return 2;
    }
    return 0;
}
