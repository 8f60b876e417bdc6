/*
 * Creates or empties the file named by argv[1]; exits 1 otherwise.
 */
#include <fstream>
int main(int argc, char** argv) {
    if (argc < 2) return 1;
    std::ofstream out(argv[1], std::ios::binary);
    return out ? 0 : 1;
}
