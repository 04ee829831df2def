# The floors of hashlab-cli's commands as whole processes (bench/cli.sh).
add_executable(floor_cli floor_cli.cpp)
