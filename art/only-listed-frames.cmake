# cmake -DDATA=<folder> -DFRAMES=<file name>;... -P only-listed-frames.cmake
# Removes every bitmap in the data folder that the frame list does not name, such as a frame left there by
# another branch or an older list: the game, its tests and the install see only the listed frames.
cmake_minimum_required(VERSION 3.25)
file(GLOB present LIST_DIRECTORIES false RELATIVE ${DATA} ${DATA}/*.bmp)
foreach(name ${present})
  if(NOT name IN_LIST FRAMES)
    message(STATUS "Removing ${DATA}/${name}: art/frame-pictures.txt does not list it")
    file(REMOVE ${DATA}/${name})
  endif()
endforeach()
