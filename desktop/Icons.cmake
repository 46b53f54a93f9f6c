# The program's icon, desktop/kalvosh.svg, rendered as PNG at the sizes that
# panels, menus and window lists ask for: many of them cannot draw SVG, and Qt
# itself reads SVG only with a module of its own. desktop/ installs the
# renditions in the hicolor icon theme, and platform/ui compiles the same ones
# into the program for where no theme has the icon. They are made at build
# time, so a changed SVG is rendered again by the next build.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)  # Debian: librsvg2-bin

set(KALVOSH_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KALVOSH_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(KALVOSH_ICON_FILES "")
set(svg ${PROJECT_SOURCE_DIR}/desktop/kalvosh.svg)
foreach(size IN LISTS KALVOSH_ICON_SIZES)
  set(rendition ${KALVOSH_ICON_DIR}/kalvosh-${size}.png)
  add_custom_command(
    OUTPUT ${rendition}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVOSH_ICON_DIR}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${rendition} ${svg}
    DEPENDS ${svg}
    VERBATIM
  )
  list(APPEND KALVOSH_ICON_FILES ${rendition})
endforeach()
# A target of its own, so that both users, in other folders, can wait for it.
add_custom_target(kalvosh_icons ALL DEPENDS ${KALVOSH_ICON_FILES})
