#include <cstdio>
int main() { std::puts("Trammelux"); return 0; }
