// Compiles the precompiled Qt header for the targets that reuse it; nothing else.
int main() { return 0; }
