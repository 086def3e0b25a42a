// An empty program: linked with every object of one layer and only the
// layers it declares, it builds only when the layer calls nothing above it.
int main() { return 0; }
