# Shared libraries loaded on their first call instead of at exec.
#
# A headless run never opens a window, plays no sound through a device and
# reaches no network unless asked, yet a program linked against SDL and its
# companions has the dynamic loader map and relocate about a hundred
# libraries before main. For each library named here the build makes, from
# the library's own list of exported functions, one small stub per function:
# a jump through a table whose entries first lead to a resolver that opens
# the library (dlopen, by its soname), fills the whole table (dlsym) and goes
# on into the real function with every argument register untouched. After
# that first call a call costs one indirect jump. The program no longer
# names these libraries as needed (ldd does not list them); a library that
# is missing at run time ends the program with its name when first used.
#
# Only x86-64 Linux has the stubs; elsewhere, and in the sanitizer and fuzz
# builds, the libraries are linked as usual.

set(GRUMBOLD_LAZY_DEFAULT OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"
   AND NOT GRUMBOLD_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(GRUMBOLD_LAZY_DEFAULT ON)
endif()
option(GRUMBOLD_LAZY_LIBRARIES "Load SDL, curl, fontconfig, sound and X11 libraries on first use (x86-64 Linux)"
       ${GRUMBOLD_LAZY_DEFAULT})
if(GRUMBOLD_LAZY_LIBRARIES)
  enable_language(ASM)
endif()

# Writes the stubs of one library into an assembly file and returns its path.
#   grumbold_lazy_stubs(OUT_VAR ID LIBRARY_FILE)
function(grumbold_lazy_stubs out id library)
  execute_process(COMMAND objdump -p "${library}" OUTPUT_VARIABLE dyn RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT dyn MATCHES "SONAME +([^\n ]+)")
    message(FATAL_ERROR "lazy libraries: cannot read the soname of ${library}")
  endif()
  set(soname "${CMAKE_MATCH_1}")
  execute_process(COMMAND nm -D --defined-only "${library}" OUTPUT_VARIABLE syms RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lazy libraries: cannot list the functions of ${library}")
  endif()
  string(REPLACE "\n" ";" lines "${syms}")
  set(names "")
  foreach(line IN LISTS lines)
    # "ADDRESS T name" or "ADDRESS T name@@VERSION" (the default version);
    # "name@VERSION" is an older version of a name listed again.
    if(line MATCHES "^[0-9a-fA-F]+ [TWi] ([A-Za-z_][A-Za-z0-9_]*)(@@[^ ]+)?$")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^_(init|fini)$")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  # A name two libraries export (none today) keeps the first library's stub.
  get_property(taken GLOBAL PROPERTY GRUMBOLD_LAZY_NAMES)
  if(taken)
    list(REMOVE_ITEM names ${taken})
  endif()
  set_property(GLOBAL APPEND PROPERTY GRUMBOLD_LAZY_NAMES ${names})
  list(LENGTH names count)
  if(count EQUAL 0)
    message(FATAL_ERROR "lazy libraries: ${library} exports no functions")
  endif()

  set(p "grumbold_lazy_${id}")
  set(text "/* Made by cmake/LazyLibraries.cmake from ${library}: do not edit. */\n")
  string(APPEND text "    .section .note.GNU-stack,\"\",@progbits\n")
  # Names and the library's descriptor: { soname, names, table, count }.
  string(APPEND text "    .section .rodata\n${p}_soname: .asciz \"${soname}\"\n")
  set(i 0)
  foreach(name IN LISTS names)
    string(APPEND text "${p}_n${i}: .asciz \"${name}\"\n")
    math(EXPR i "${i} + 1")
  endforeach()
  string(APPEND text "    .section .data.rel.ro,\"aw\"\n    .p2align 3\n${p}_names:\n")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(APPEND text "    .quad ${p}_n${i}\n")
  endforeach()
  string(APPEND text "${p}_desc:\n    .quad ${p}_soname\n    .quad ${p}_names\n    .quad ${p}_table\n    .quad ${count}\n")
  # The table: each entry starts at its function's way into the resolver.
  string(APPEND text "    .data\n    .p2align 3\n${p}_table:\n")
  foreach(i RANGE ${last})
    string(APPEND text "    .quad ${p}_r${i}\n")
  endforeach()
  string(APPEND text "    .text\n")
  set(i 0)
  foreach(name IN LISTS names)
    string(APPEND text "    .globl ${name}\n    .type ${name},@function\n    .p2align 4\n${name}:\n"
                       "    jmp *${p}_table+${i}*8(%rip)\n${p}_r${i}:\n    pushq $${i}\n    jmp ${p}_resolve\n")
    math(EXPR i "${i} + 1")
  endforeach()
  # The resolver keeps every register a call may pass arguments in (rax
  # counts a variadic call's vector registers), asks the C++ side for the
  # function's address and jumps there as if it had been called directly.
  # The stack is 16-byte aligned at the call: return address, index, rbp,
  # eight registers and 136 bytes.
  string(APPEND text [=[
    .p2align 4
@P@_resolve:
    pushq %rbp
    movq %rsp, %rbp
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    pushq %r10
    subq $136, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    leaq @P@_desc(%rip), %rdi
    movq 8(%rbp), %rsi
    call grumbold_lazy_resolve@PLT
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    popq %r10
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rbp
    addq $8, %rsp
    jmp *%r11
]=])
  string(REPLACE "@P@" "${p}" text "${text}")
  set(file "${CMAKE_BINARY_DIR}/lazy/${id}.S")
  file(WRITE "${file}.new" "${text}")
  file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.new")
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

# Links TARGET against the imported targets DEPS: with lazy libraries, their
# headers and definitions only, and the stubs of LIBRARIES (names as
# find_library takes them, e.g. SDL2) in TARGET itself, whose source file
# RESOLVER holds the resolver the stubs call.
#   grumbold_lazy_link(TARGET RESOLVER file DEPS dep... LIBRARIES id=name...)
function(grumbold_lazy_link target)
  cmake_parse_arguments(ARG "" "RESOLVER" "DEPS;LIBRARIES" ${ARGN})
  if(NOT GRUMBOLD_LAZY_LIBRARIES)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    return()
  endif()
  foreach(dep IN LISTS ARG_DEPS)
    target_include_directories(${target} SYSTEM PUBLIC $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:${dep},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${target} PUBLIC $<TARGET_PROPERTY:${dep},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
  foreach(entry IN LISTS ARG_LIBRARIES)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 id)
    list(GET pair 1 name)
    find_library(GRUMBOLD_LAZY_${id} NAMES ${name} REQUIRED)
    file(REAL_PATH "${GRUMBOLD_LAZY_${id}}" real)
    grumbold_lazy_stubs(stubs ${id} "${real}")
    target_sources(${target} PRIVATE "${stubs}")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${real}")
  endforeach()
  target_link_libraries(${target} PUBLIC ${CMAKE_DL_LIBS})
  set_property(SOURCE "${ARG_RESOLVER}" APPEND PROPERTY COMPILE_DEFINITIONS GRUMBOLD_LAZY_LIBRARIES=1)
endfunction()
