models/players/sarge/red
{
	map models/players/sarge/red.tga
}
models/players/sarge/blue_glow
models/players/sargent/x
  models/players/sarge/indented
models/players/sarge/