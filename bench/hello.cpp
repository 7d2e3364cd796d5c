// The yardstick for start-up cost: the least a C++ program that prints one
// line with iostreams does.
#include <iostream>

int main() { std::cout << "Hello, adventurer." << std::endl; }
