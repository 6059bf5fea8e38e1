# The layers of src/, bottom to top. A folder may include headers of its own folder and of
# the folders before it in this list, never of a folder after it. Each folder is one
# library linking the one below; its forms/ subfolder (windows) is part of the ui library.
set(KOLVANE_LAYERS
  platform
  pixels
  base
  page
  render
  effects
  editing
  pagefile
  web
  publish
  projects
  family
  commands
  shell
)
