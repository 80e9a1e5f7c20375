#include <iostream>
#include <string>
#include <vector>

#include "study_app/app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = veldran::study_app::run(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
