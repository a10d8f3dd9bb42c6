// openSquat's method as a plain double loop: the Levenshtein distance of every brand label with
// the first label of every name, a name reported when a distance is at most 2 or the brand is
// inside the label. Built and run by watch-vs-peers.sh to time a slice of the names.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

static int levenshtein(const std::string& a, const std::string& b, std::vector<int>& row) {
    row.resize(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = int(j);
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = up;
        }
    }
    return row[b.size()];
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: DoubleLoop LABELS NAMES\n";
        return 2;
    }
    std::vector<std::string> brands;
    std::ifstream brandFile(argv[1]);
    for (std::string line; std::getline(brandFile, line);) {
        brands.push_back(line);
    }
    std::ifstream names(argv[2]);
    std::vector<int> row;
    long hits = 0;
    for (std::string name; std::getline(names, name);) {
        const std::string label = name.substr(0, name.find('.'));
        for (const std::string& brand : brands) {
            if (levenshtein(label, brand, row) <= 2 || label.find(brand) != std::string::npos) {
                std::cout << name << '\t' << brand << '\n';
                ++hits;
            }
        }
    }
    std::cerr << hits << " hits\n";
    return 0;
}
