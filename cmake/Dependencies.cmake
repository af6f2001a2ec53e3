# Every library comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)

# Bullet's own CMake config names a library Debian does not ship: use pkg-config.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(Bullet INTERFACE)
target_link_libraries(Bullet INTERFACE PkgConfig::BULLET)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(Epoxy INTERFACE)
target_link_libraries(Epoxy INTERFACE PkgConfig::EPOXY)

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(Stb INTERFACE)
target_link_libraries(Stb INTERFACE PkgConfig::STB)

# Recast/Detour ships neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(Recast INTERFACE)
target_include_directories(Recast INTERFACE ${RECAST_INCLUDE_DIR})
foreach(part Recast Detour DetourCrowd)
  find_library(RECAST_${part}_LIBRARY ${part} REQUIRED)
  target_link_libraries(Recast INTERFACE ${RECAST_${part}_LIBRARY})
endforeach()
