// citybuilder: writes the city of the gameplay scene from its plan.
//   citybuilder PLAN SCENE           rebuilds the scene's "City" root from the plan
//   citybuilder --check PLAN SCENE   exits 1 if the scene's city is not what the plan makes

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "CityObjects.h"
#include "CityPlan.h"
#include "SceneLines.h"

int main(int argc, char** argv) {
    const bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::cerr << "usage: citybuilder [--check] PLAN SCENE\n";
        return 2;
    }
    const std::string planFile = argv[argc - 2], sceneFile = argv[argc - 1];
    try {
        const citybuilder::CityPlan plan = citybuilder::readPlan(planFile);
        std::ifstream in(sceneFile);
        if (!in) throw std::runtime_error(sceneFile + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        const std::string scene = text.str();
        const std::string rebuilt = citybuilder::replaceRoot(scene, citybuilder::buildCity(plan));
        if (check) {
            if (rebuilt == scene) return 0;
            std::cerr << sceneFile << ": its city is not what " << planFile
                      << " makes; run citybuilder " << planFile << " " << sceneFile << "\n";
            return 1;
        }
        std::ofstream(sceneFile, std::ios::binary) << rebuilt;
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "citybuilder: " << error.what() << "\n";
        return 2;
    }
}
