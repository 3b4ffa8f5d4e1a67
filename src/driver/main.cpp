// korvaconv: converts the binary result file of the seepage analysis into
// restart data, a Tecplot file, the ATLAS pair or a neutral file.
int main() { return 0; }
