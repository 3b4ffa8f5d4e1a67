# The floors of src/, each one library that sees only the floors below it.
#
# Sources include a floor's headers by their folder, "model/mesh.h". The
# compiler finds them through a view in the build tree, floors/TARGET/, which
# holds one link, FOLDER -> src/FOLDER, and nothing else; a library's include
# path holds its own view and the views of the libraries it links. An include
# of a floor above, or of a product beside, names a file that no folder on
# the path holds, and the build stops there.

# A header that no source of its own floor includes would escape that check;
# with KORVA_CHECK_HEADERS each header is also compiled alone, in its floor
# (TARGET_headers), which finds as well a header that leans on what its
# includer happened to include first.

# korva_add_floor(TARGET FOLDER [TOP_ONLY] [LINKS library...])
#   FOLDER   the floor's folder below src/ (products/tecplot for one product)
#   TOP_ONLY the sources directly in FOLDER only, not those of its subfolders
#   LINKS    the floors below it that it uses (linked PUBLIC: its headers
#            may include theirs)
function(korva_add_floor target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "TOP_ONLY" "" "LINKS")
  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  if(arg_TOP_ONLY)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  list(FILTER sources EXCLUDE REGEX "/src/frontends/main\\.cpp$")

  set(view ${PROJECT_BINARY_DIR}/floors/${target})
  get_filename_component(link_parent ${view}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  # A copy would let edits to src/ go unseen: a missing link is an error.
  file(CREATE_LINK ${dir} ${view}/${folder} SYMBOLIC)

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${view})
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
  else()
    # A floor of headers alone.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${view})
    target_link_libraries(${target} INTERFACE ${arg_LINKS})
  endif()
  if(KORVA_CHECK_HEADERS)
    korva_check_headers(${target} ${folder} ${arg_TOP_ONLY})
  endif()
endfunction()

function(korva_check_headers target folder top_only)
  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  if(top_only)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
  else()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
  endif()
  set(units)
  foreach(header IN LISTS headers)
    set(unit ${PROJECT_BINARY_DIR}/header_check/${folder}/${header}.cpp)
    # Rewritten only when it changes, so that a configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${folder}/${header}\"\n")
    list(APPEND units ${unit})
  endforeach()
  if(units)
    add_library(${target}_headers OBJECT ${units})
    target_link_libraries(${target}_headers PRIVATE ${target})
  endif()
endfunction()

# The product interface (the files directly in src/products/: what a product
# is, and what the products share) is a floor of its own under every product.
# Its view shows those files one by one, not the product folders beside them,
# so that no product can reach another through it.
function(korva_add_product_interface target)
  set(dir ${PROJECT_SOURCE_DIR}/src/products)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h ${dir}/*.cpp)
  set(view ${PROJECT_BINARY_DIR}/floors/${target})
  file(MAKE_DIRECTORY ${view}/products)
  foreach(file IN LISTS files)
    file(CREATE_LINK ${dir}/${file} ${view}/products/${file} SYMBOLIC)
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${view})
  target_link_libraries(${target} PUBLIC korva_model korva_textio)
  if(KORVA_CHECK_HEADERS)
    korva_check_headers(${target} products TRUE)
  endif()
endfunction()

# One library per product below src/products/, each on the product interface
# and the model alone, so that no product includes another; then
# korva_products over all of them.
function(korva_add_products)
  korva_add_product_interface(korva_product_interface)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/products/*)
  set(products)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
      get_filename_component(name ${entry} NAME)
      korva_add_floor(korva_product_${name} products/${name} LINKS korva_product_interface)
      list(APPEND products korva_product_${name})
    endif()
  endforeach()
  add_library(korva_products INTERFACE)
  target_link_libraries(korva_products INTERFACE ${products} korva_product_interface)
endfunction()
