# Build rules shared by every target of the project.
#
# storyfold_options: an INTERFACE target carrying the warnings and the Qt
# defines our own code is held to. Everything we write links it; third-party
# code never sees it.

option(STORYFOLD_WERROR "Treat warnings as errors" OFF)
option(STORYFOLD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(STORYFOLD_FUZZ "Build the fuzz targets for libFuzzer (clang; implies the sanitizers)" OFF)

add_library(storyfold_options INTERFACE)
target_compile_options(storyfold_options INTERFACE
  -Wall -Wextra -Wpedantic
  -Wshadow -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor -Wcast-qual
  # QSKIP and friends are variadic macros used without their optional part.
  $<$<CXX_COMPILER_ID:Clang>:-Wno-gnu-zero-variadic-macro-arguments>)
target_compile_definitions(storyfold_options INTERFACE
  QT_NO_KEYWORDS
  QT_USE_QSTRINGBUILDER)
if(STORYFOLD_WERROR)
  target_compile_options(storyfold_options INTERFACE -Werror)
endif()

# Our own sources also give up Qt's implicit conversions between text and
# bytes: every conversion says which encoding it means. Tests and benchmarks
# may write plain literals.
add_library(storyfold_strict_text INTERFACE)
target_compile_definitions(storyfold_strict_text INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

if(STORYFOLD_FUZZ)
  # Coverage for libFuzzer in all our code; the targets link -fsanitize=fuzzer.
  set(STORYFOLD_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(STORYFOLD_SANITIZE)
  # Applied to the whole build, so that Qt's inline code in our objects and
  # the standard library's containers are checked too.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# storyfold_layer(<name> DEPENDS <layers...> SOURCES <files...>)
# One static library of the core. A layer links only the layers below it;
# tests/layering checks that its includes agree.
function(storyfold_layer name)
  cmake_parse_arguments(L "" "" "DEPENDS;SOURCES" ${ARGN})
  add_library(storyfold_${name} STATIC ${L_SOURCES})
  target_include_directories(storyfold_${name} PUBLIC ${PROJECT_SOURCE_DIR}/core)
  target_link_libraries(storyfold_${name} PUBLIC Qt6::Core Qt6::Gui)
  foreach(dep ${L_DEPENDS})
    target_link_libraries(storyfold_${name} PUBLIC storyfold_${dep})
  endforeach()
  target_link_libraries(storyfold_${name} PRIVATE storyfold_options storyfold_strict_text)
endfunction()
