# The benchmark of building and decoding the file image.
find_package(benchmark REQUIRED)
add_executable(pellrow_config_image_bench ConfigImageBench.cpp)
target_link_libraries(pellrow_config_image_bench PRIVATE pellrow_config benchmark::benchmark)
