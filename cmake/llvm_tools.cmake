# The LLVM tools that the Windows build uses for hosts built by Microsoft's compiler: llvm-dlltool
# makes their import library, and the tests compile such a host's calls with clang in Microsoft
# mode, read its object and the import library with llvm-nm and Microsoft's names with
# llvm-undname.

function(vesparol_find_llvm_tool variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "The Windows build needs ${program}, of the package ${package}: "
      "tools/install-packages windows")
  endif()
endfunction()

vesparol_find_llvm_tool(VESPAROL_CLANG clang++ clang)
vesparol_find_llvm_tool(VESPAROL_LLVM_NM llvm-nm llvm)
vesparol_find_llvm_tool(VESPAROL_LLVM_DLLTOOL llvm-dlltool llvm)
vesparol_find_llvm_tool(VESPAROL_LLVM_UNDNAME llvm-undname llvm)
